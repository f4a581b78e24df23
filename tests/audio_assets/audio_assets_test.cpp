// Checks the generated sound assets: every clip the audio service names is a clean 16-bit mono WAV
// with audible, unclipped content; the combo clips rise in pitch; the music is a small seamless
// loop; and the files are exactly what the synthesiser writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = PUZZLE_ASSETS;

// Every clip name the audio service plays, including each value of the parameterised ones.
// clang-format off
const std::vector<std::string> kClips = {
    "btn_click", "dialog_open", "coin_collect", "gem_show", "magic", "nomove", "clock",
    "score_count", "gameoverbonus", "bestmerge", "complete", "questopen", "scorebonus", "pick",
    "knock", "1010_pop", "drop_hit", "drop_merge2", "slide_move", "slide_lightning", "dice_put",
    "dice_rotate", "dice_bombprepare", "dice_explosion", "dice_jar_full", "dice_gameover",
    "ball_select", "ball_bottle_show", "ball_bottle_complete", "ball_cap_on", "ball_levelcomplete",
    "slide_combo_1", "dice_combo_1", "dice_combo_2", "dice_combo_3", "dice_combo_4",
    "dice_combo_5", "dice_combo_6", "dice_combo_7", "drop_bonus_1", "drop_bonus_2", "drop_bonus_3",
    "drop_bonus_4",
};
// clang-format on

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

uint32_t Le(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses a RIFF WAVE file chunk by chunk; nothing when its structure is broken.
std::optional<Wav> ParseWav(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return std::nullopt;
  }
  if (Le(bytes, 4, 4) + 8 != bytes.size()) return std::nullopt;
  Wav wav;
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    size_t size = Le(bytes, at + 4, 4), body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(Le(bytes, body, 2));
      wav.channels = static_cast<int>(Le(bytes, body + 2, 2));
      wav.rate = static_cast<int>(Le(bytes, body + 4, 4));
      wav.bits = static_cast<int>(Le(bytes, body + 14, 2));
      if (Le(bytes, body + 12, 2) != static_cast<uint32_t>(wav.channels * wav.bits / 8)) {
        return std::nullopt;
      }
      haveFormat = true;
    } else if (id == "data" && haveFormat && wav.bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2) {
        wav.samples.push_back(static_cast<int16_t>(Le(bytes, body + i, 2)));
      }
      haveData = true;
    }
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return wav;
}

struct Levels {
  double peak = 0, rms = 0, mean = 0;  // fractions of full scale
};

Levels Measure(const std::vector<int16_t>& s) {
  Levels l;
  double sum = 0, squares = 0;
  for (int16_t v : s) {
    l.peak = std::max(l.peak, std::fabs(v / 32768.0));
    sum += v / 32768.0;
    squares += (v / 32768.0) * (v / 32768.0);
  }
  l.rms = std::sqrt(squares / s.size());
  l.mean = sum / s.size();
  return l;
}

double Db(double level) {
  return 20 * std::log10(std::max(level, 1e-9));
}

// The strongest frequency (200 Hz to 3 kHz, 2 Hz steps) of the clip's first 40 ms, by Goertzel
// filters over a Hann window: the pitch of the note a short clip opens with.
double OpeningPitch(const Wav& wav) {
  size_t n = std::min(wav.samples.size(), static_cast<size_t>(0.04 * wav.rate));
  std::vector<double> x(n);
  for (size_t i = 0; i < n; ++i) {
    x[i] = wav.samples[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1)));
  }
  double best = 0, bestPower = -1;
  for (double f = 200; f <= 3000; f += 2) {
    double c = 2 * std::cos(2 * std::numbers::pi * f / wav.rate), s1 = 0, s2 = 0;
    for (double v : x) {
      double s = v + c * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    if (power > bestPower) bestPower = power, best = f;
  }
  return best;
}

std::optional<Wav> LoadAsset(const fs::path& relative) {
  fs::path path = kAssets / relative;
  if (!fs::is_regular_file(path)) return std::nullopt;
  return ParseWav(ReadFile(path));
}

TEST(AudioAssetsTest, EveryClipIsACleanAudibleMonoWav) {
  for (const std::string& name : kClips) {
    SCOPED_TRACE(name);
    auto wav = LoadAsset(fs::path("Audios") / (name + ".wav"));
    ASSERT_TRUE(wav) << "missing or not a WAV file";
    EXPECT_EQ(wav->format, 1);  // PCM
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_TRUE(wav->rate == 44100 || wav->rate == 22050) << wav->rate;
    EXPECT_GT(wav->Seconds(), 0.03);
    EXPECT_LT(wav->Seconds(), 3.0);
    ASSERT_FALSE(wav->samples.empty());

    Levels l = Measure(wav->samples);
    EXPECT_GT(Db(l.peak), -12.0) << "too quiet";
    EXPECT_LT(Db(l.peak), -1.0) << "at or near clipping";
    EXPECT_GT(Db(l.rms), -35.0) << "mostly silence";
    EXPECT_LT(std::fabs(l.mean), 0.002) << "DC offset";
    // Faded ends: playing the clip starts and stops without a click.
    EXPECT_LE(std::abs(wav->samples.front()), 100);
    EXPECT_LE(std::abs(wav->samples.back()), 100);
  }
}

TEST(AudioAssetsTest, ComboClipsRiseInPitch) {
  for (auto [prefix, count] : {std::pair{"dice_combo_", 7}, std::pair{"drop_bonus_", 4}}) {
    double previous = 0;
    for (int n = 1; n <= count; ++n) {
      std::string name = prefix + std::to_string(n);
      SCOPED_TRACE(name);
      auto wav = LoadAsset(fs::path("Audios") / (name + ".wav"));
      ASSERT_TRUE(wav);
      double pitch = OpeningPitch(*wav);
      EXPECT_GT(pitch, previous * 1.05) << "not above the clip before";
      previous = pitch;
    }
  }
}

TEST(AudioAssetsTest, MusicIsASmallSeamlessLoop) {
  fs::path path = kAssets / "Bgm" / "bgm.wav";
  ASSERT_TRUE(fs::is_regular_file(path));
  EXPECT_LT(fs::file_size(path), 1000000u);
  auto wav = ParseWav(ReadFile(path));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->bits, 16);
  EXPECT_GT(wav->Seconds(), 10.0);

  Levels l = Measure(wav->samples);
  EXPECT_GT(Db(l.rms), -30.0);
  EXPECT_LT(Db(l.peak), -1.0);
  EXPECT_LT(std::fabs(l.mean), 0.002);

  // The music opens near zero, and across the loop point the wave bends no more sharply than just
  // before and after it: the second difference there is of the size of its neighbours' (a cut would
  // be a spike).
  const auto& s = wav->samples;
  const long n = static_cast<long>(s.size());
  auto bend = [&](long i) {
    auto at = [&](long k) { return static_cast<double>(s[((k % n) + n) % n]); };
    return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1));
  };
  EXPECT_LE(std::abs(s.front()), 330) << "the first start steps up from silence";
  double around = 0;
  for (long i = 2; i < 20; ++i) around = std::max({around, bend(i), bend(-1 - i)});
  EXPECT_LE(std::max(bend(-1), bend(0)), 2 * around + 8);
}

std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

#ifdef PUZZLE_SYNTH_SOUNDS

// A path of its own per process, since several builds may run this suite at once.
fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  return dir;
}

TEST(AudioAssetsTest, AssetsAreTheSynthesisersOutputAndNothingElse) {
  fs::path out = FreshDir("synth_sounds_output");
  std::string command = std::string(PUZZLE_SYNTH_SOUNDS) + " '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::set<std::string> expected;
  for (const std::string& name : kClips) expected.insert(name + ".wav");
  EXPECT_EQ(FileNames(out / "Audios"), expected);
  EXPECT_EQ(FileNames(out / "Bgm"), std::set<std::string>{"bgm.wav"});

  std::vector<fs::path> files = {fs::path("Bgm") / "bgm.wav"};
  for (const std::string& name : expected) files.push_back(fs::path("Audios") / name);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    EXPECT_TRUE(ReadFile(out / file) == ReadFile(kAssets / file)) << "stale or not deterministic";
  }
  fs::remove_all(out);
}

TEST(AudioAssetsTest, SynthesiserFailsClearlyOnBadArguments) {
  fs::path blocker = FreshDir("synth_sounds_blocker");
  { std::ofstream(blocker) << "a file where the asset folder should be"; }
  struct Case {
    std::string args;
    int status;
  };
  for (const Case& c : {Case{"", 2}, Case{"'" + blocker.string() + "'", 1},
                        Case{"'" + blocker.string() + "' --loud", 2}}) {
    SCOPED_TRACE(c.args);
    std::string command = std::string(PUZZLE_SYNTH_SOUNDS) + " " + c.args + " 2>/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
  }
  EXPECT_TRUE(fs::is_regular_file(blocker));
  fs::remove(blocker);
}

#endif

}  // namespace
