// The desktop device services (clipboard share, toasts, links) and the SDL_mixer audio device,
// including a machine without sound.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio_sdl.h"
#include "engine/device_desktop.h"
#include "engine/resources.h"

namespace {

// Two fixtures drive the desktop services and the mixer audio device without real hardware. The
// first starts SDL's dummy video driver, which the clipboard calls need, and puts recording hooks
// in place of the toast and the browser, so a test can compare what the device logged with what
// reached the hooks. The second generates a small clip in a temporary asset root and picks the
// audio driver through an environment variable. That variable belongs to the whole process, so it
// has to be set before the audio device is constructed and put back afterwards.
class DesktopDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    device.toastHook = [this](const std::string& m) { shown.push_back(m); };
    device.urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  eng::DesktopDeviceServices device;
  std::vector<std::string> shown;
  std::vector<std::string> opened;
};

TEST_F(DesktopDeviceTest, ShareCopiesTheTextAndSaysSo) {
  EXPECT_FALSE(device.Share("Puzzle Games", "Share your high score", "I just completed level 7!"))
      << "the app stays in front";
  // SDL hands over an allocated copy of the clipboard text, so it must go back through SDL_free.
  char* clip = SDL_GetClipboardText();
  EXPECT_STREQ(clip, "I just completed level 7!");
  SDL_free(clip);
  EXPECT_EQ(device.shares, (std::vector<std::string>{"I just completed level 7!"}));
  EXPECT_EQ(device.toasts, (std::vector<std::string>{"Copied to clipboard"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"Copied to clipboard"}));
}

TEST_F(DesktopDeviceTest, OnlyWebLinksOpen) {
  // The hook reports success, yet false is still expected here.
  EXPECT_FALSE(device.OpenUrl("https://example.org/app")) << "the browser opens beside the app";
  EXPECT_FALSE(device.OpenUrl("market://details?id=x"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app"}));
  // Both addresses are logged, but the market link never reaches the opener: two entries here
  // against one in the hook's list.
  EXPECT_EQ(device.urls.size(), 2u);
}

TEST_F(DesktopDeviceTest, VibrationAndToastsAreRecorded) {
  device.Vibrate(40);
  device.ShowSystemToast("Press again to exit game.");
  EXPECT_EQ(device.vibrations, (std::vector<long>{40}));
  EXPECT_EQ(shown, (std::vector<std::string>{"Press again to exit game."}));
}

// A short silent WAV under a temporary asset root; the dummy driver unless a case picks another.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the setenv in UseDriver may invalidate the pointer
    // getenv returned.
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) savedDriver = d;
    UseDriver("dummy");
    // The process id keeps test processes running at the same time out of each other's folder.
    root =
        std::filesystem::temp_directory_path() / ("render_test_audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Audios");
    WriteWav(root / "Audios/click.wav", 4410);
    resources.SetRoot(root);
  }
  void TearDown() override {
    if (savedDriver)
      setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(root);
  }
  static void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

  static void WriteWav(const std::filesystem::path& file, uint32_t samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples. For 4410 samples that is 36 + 8820 = 8856.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // PCM, one channel, 22050 samples a second, 44100 bytes a second (22050 times 2), 2 bytes a
    // frame and 16 bits a sample. These fields depend on each other and must change together.
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
  }

  // Empty means the variable was not set at all, so TearDown removes it instead of leaving an
  // empty value.
  std::optional<std::string> savedDriver;
  std::filesystem::path root;
  eng::Resources resources;
};

TEST_F(AudioDeviceTest, PlaysClipsAndMusicOnTheDummyDriver) {
  eng::SdlMixerAudioDevice audio(&resources);
  ASSERT_TRUE(audio.available());
  audio.PlayClip("Audios/click");
  audio.PlayClip("Audios/missing");  // logged once, nothing else
  audio.PlayMusic("Audios/click", true);
  EXPECT_TRUE(audio.MusicPlaying());
  audio.SetPaused(true);
  audio.SetPaused(false);
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(AudioDeviceTest, WithoutADeviceEverythingIsSilent) {
  // This replaces the driver SetUp chose and has to come before the constructor, which tries to
  // open the audio.
  UseDriver("no-such-driver");
  eng::SdlMixerAudioDevice audio(&resources);
  EXPECT_FALSE(audio.available());
  audio.PlayClip("Audios/click");
  audio.PlayMusic("Audios/click", true);
  EXPECT_FALSE(audio.MusicPlaying());
  audio.SetPaused(true);
}

}  // namespace
