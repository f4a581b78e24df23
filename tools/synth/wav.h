// Writes 16-bit mono PCM WAV files, atomically (a temporary file renamed into place), so that
// builds running side by side never see a half-written clip.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tools/synth/dsp.h"

namespace synth {

namespace detail {

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace detail

// The file's bytes: RIFF header, "fmt " chunk (PCM, mono, 16-bit) and "data" chunk.
inline std::string EncodeWav(const Samples& samples, int rate) {
  using detail::PutLe;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);  // fmt chunk size
  PutLe(out, 1, 2);   // PCM
  PutLe(out, 1, 2);   // mono
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate) * 2, 4);  // bytes per second
  PutLe(out, 2, 2);                                // block align
  PutLe(out, 16, 2);                               // bits per sample
  out += "data";
  PutLe(out, dataBytes, 4);
  for (float v : samples) {
    double scaled = std::round(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
    PutLe(out, static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFFF, 2);
  }
  return out;
}

// Writes the clip to path; false (with the reason in error) when the file cannot be written.
inline bool WriteWav(const std::filesystem::path& path, const Samples& samples, int rate,
                     std::string& error) {
  const std::string bytes = EncodeWav(samples, rate);
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(stamp);
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error = "cannot replace " + path.string();
    return false;
  }
  return true;
}

}  // namespace synth
