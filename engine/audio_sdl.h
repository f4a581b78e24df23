// The SDL_mixer audio device: clips by extension-less path (.ogg or .wav, cached) and one music
// track. When no audio device can be opened it logs once and stays silent.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class Resources;

class SdlMixerAudioDevice : public AudioDevice {
 public:
  // resources: where clips are found; nullptr uses the engine's.
  explicit SdlMixerAudioDevice(Resources* resources = nullptr);
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  void PlayClip(const std::string& path) override;
  void PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  bool MusicPlaying() const override;
  void SetMusicVolume(float volume) override;
  void SetPaused(bool paused) override;

  // Whether a device is open (false: everything is silently ignored).
  bool available() const { return open_; }

 private:
  Mix_Chunk* Chunk(const std::string& path);
  Resources& resources() const;

  Resources* resources_;
  bool audioInit_ = false;
  bool open_ = false;
  bool paused_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: missing or unreadable
  Mix_Music* music_ = nullptr;
  int musicVolume_ = 128;  // SDL_mixer's full volume
  std::string musicPath_;
};

}  // namespace eng
