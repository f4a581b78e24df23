// Platform services: the UTC clock in clock seconds, the seedable random source, and the device
// services (vibration, system toast, share, store page) behind an interface.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace eng {

// UTC time counted from 0001-01-01 00:00:00. Real time by default; tests and the driver switch it
// to a virtual clock that only moves when told (or with virtual frame time).
class Clock {
 public:
  // Seconds between 0001-01-01 and 1970-01-01.
  static constexpr int64_t kUnixEpochSeconds = 62135596800LL;
  // The calendar the clock counts in: 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
  static constexpr int64_t kMaxSeconds = 315537897599LL;
  static constexpr bool IsInRange(double seconds) { return seconds >= 0 && seconds <= kMaxSeconds; }

  int64_t NowMilliseconds() const;
  int64_t NowSeconds() const;
  bool IsVirtual() const { return virtual_; }
  // Switches to virtual time starting at the given clock seconds.
  void SetVirtualSeconds(int64_t seconds);
  void SetVirtualMilliseconds(int64_t ms);
  // Moves a virtual clock; no effect on real time.
  void AdvanceSeconds(double seconds);
  void UseRealTime();

 private:
  bool virtual_ = false;
  double virtualMs_ = 0.0;
};

// Uniform random numbers; one source for the whole program so a seed fixes every draw.
class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Integer in [min, max); min when the range is empty.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937_64 engine_;
};

// The phone services the game reaches through the platform.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  virtual void Vibrate(long milliseconds) = 0;
  virtual void ShowSystemToast(const std::string& message) = 0;
  // Both return whether the app leaves for them (a share sheet, the store app), so that a pause
  // and a resume follow.
  virtual bool Share(const std::string& subject, const std::string& chooserTitle,
                     const std::string& text) = 0;
  virtual bool OpenUrl(const std::string& url) = 0;
  // The system's preferred locales, most preferred first: "ja", "pt-BR", "zh-Hant" and the like.
  virtual std::vector<std::string> PreferredLocales() { return {}; }
};

// Records every request; the desktop services extend it with a real effect.
class RecordingDeviceServices : public DeviceServices {
 public:
  void Vibrate(long milliseconds) override { vibrations.push_back(milliseconds); }
  void ShowSystemToast(const std::string& message) override { toasts.push_back(message); }
  bool Share(const std::string&, const std::string&, const std::string& text) override {
    shares.push_back(text);
    return leavesApp;
  }
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return leavesApp;
  }
  std::vector<std::string> PreferredLocales() override { return preferredLocales; }

  // Whether Share and OpenUrl leave the app, as a phone's share sheet and store app do.
  bool leavesApp = false;
  std::vector<long> vibrations;
  std::vector<std::string> toasts;
  std::vector<std::string> shares;
  std::vector<std::string> urls;
  // What PreferredLocales answers (none: a system that names no language).
  std::vector<std::string> preferredLocales;
};

}  // namespace eng
