// Sound clips and music through SDL_mixer.
#include "engine/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace eng {

namespace {
// Plays clips and one music track through SDL_mixer. The constructor opens audio in two stages,
// remembered in audioInit_ and open_, and the destructor undoes only the stages that were reached.
// Playback calls do nothing unless open_ is set. Clips are loaded on first use and kept until
// destruction, while the music track is replaced when another path is asked for.
const std::vector<std::string> kAudioExtensions = {".ogg", ".wav"};
}

SdlMixerAudioDevice::SdlMixerAudioDevice(Resources* resources) : resources_(resources) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::WarnOnce("audio-open", std::string("no audio: ") + SDL_GetError());
    return;
  }
  // Set before the device is opened, so the destructor still shuts the subsystem down when
  // Mix_OpenAudio fails.
  audioInit_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::WarnOnce("audio-open", std::string("no audio device: ") + Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(16);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  if (open_) {
    // Playback stops first, then the sounds are freed, and the device closes last: a chunk must
    // not be freed while a channel plays it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
  }
  if (audioInit_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

Resources& SdlMixerAudioDevice::resources() const {
  return resources_ ? *resources_ : Engine::Get().resources();
}

Mix_Chunk* SdlMixerAudioDevice::Chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto file = resources().Find(path, kAudioExtensions)) {
    chunk = Mix_LoadWAV(file->string().c_str());
    if (!chunk)
      log::WarnOnce("clip:" + path, "cannot load " + file->string() + ": " + Mix_GetError());
  }
  // A failure is cached as nullptr too, so a missing clip is searched for once and not at every
  // play.
  chunks_[path] = chunk;
  return chunk;
}

void SdlMixerAudioDevice::PlayClip(const std::string& path) {
  // Clips asked for while paused are dropped, not queued for the resume.
  if (!open_ || paused_) return;
  if (Mix_Chunk* chunk = Chunk(path)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlMixerAudioDevice::PlayMusic(const std::string& path, bool loop) {
  if (!open_) return;
  // The same path reuses the loaded track and just restarts it. After a failed load music_ is
  // null, so the next call tries the file again.
  if (path != musicPath_ || !music_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_ = path;
    if (auto file = resources().Find(path, kAudioExtensions)) {
      music_ = Mix_LoadMUS(file->string().c_str());
      if (!music_)
        log::WarnOnce("music:" + path, "cannot load " + file->string() + ": " + Mix_GetError());
    }
  }
  if (!music_) return;
  Mix_VolumeMusic(musicVolume_);
  Mix_PlayMusic(music_, loop ? -1 : 1);
  // Music started while paused is held at once, and SetPaused(false) then lets it be heard.
  if (paused_) Mix_PauseMusic();
}

void SdlMixerAudioDevice::StopMusic() {
  if (open_) Mix_HaltMusic();
}

bool SdlMixerAudioDevice::MusicPlaying() const {
  // SDL_mixer counts paused music as playing, so this stays true in the background.
  return open_ && Mix_PlayingMusic() != 0;
}

void SdlMixerAudioDevice::SetPaused(bool paused) {
  if (!open_ || paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void SdlMixerAudioDevice::SetMusicVolume(float volume) {
  volume = volume < 0.f ? 0.f : (volume > 1.f ? 1.f : volume);
  // Adding 0.5 rounds to the nearest step: 0.7 gives 89.6, then 90.1, stored as 90. The value is
  // kept even without a device.
  musicVolume_ = static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
  if (available()) Mix_VolumeMusic(musicVolume_);
}

}  // namespace eng
