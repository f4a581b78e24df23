// The audio device: plays clips by resource path and one music track. The null device plays nothing
// and records what was asked, for tests and the headless driver.
#pragma once

#include <string>
#include <vector>

namespace eng {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // path is relative to the asset root without extension, e.g. "Audios/click".
  virtual void PlayClip(const std::string& path) = 0;
  virtual void PlayMusic(const std::string& path, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() const = 0;
  // 0..1, applied to the music track now and to later ones.
  virtual void SetMusicVolume(float volume) = 0;
  // Pauses or resumes all output (the app in the background).
  virtual void SetPaused(bool paused) = 0;
};

class NullAudioDevice : public AudioDevice {
 public:
  void PlayClip(const std::string& path) override { played.push_back(path); }
  void PlayMusic(const std::string& path, bool) override {
    music = path;
    musicPlaying = true;
    musicStarts.push_back(path);
  }
  void StopMusic() override { musicPlaying = false; }
  bool MusicPlaying() const override { return musicPlaying; }
  void SetMusicVolume(float volume) override { musicVolume = volume; }
  void SetPaused(bool) override {}

  std::vector<std::string> played;
  std::vector<std::string> musicStarts;
  std::string music;
  bool musicPlaying = false;
  float musicVolume = 1.f;
};

}  // namespace eng
