// The audio service: every sound effect by operation name, gated by the player's sound switch,
// and the one looping music track, gated by the music switch.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

// A sound resource: its name (the file name without extension) and its extension-less path below
// the asset root.
struct AudioClip {
  std::string name;
  std::string path;
};

// One audio source of the service over the engine's audio device: effects play on it as
// overlapping one-shots; its own clip plays as the device's one music track.
class AudioSource {
 public:
  std::optional<AudioClip> clip;
  bool loop = false;
  // Applied to the device's music track when this source plays.
  float volume = 1.f;

  void PlayOneShot(const AudioClip& clip) const;
  // Starts its clip from the beginning; nothing without a clip.
  void Play() const;
  void Stop() const;
  bool isPlaying() const;
};

// One persistent object (a second copy destroys itself), reachable as Instance, which is nullptr
// until the first loading screen created it.
class AudioManager : public eng::Behaviour {
 public:
  static constexpr const char* CLIP_FOLDER = "Audios/";
  static constexpr const char* MUSIC_PATH = "Bgm/bgm";
  static constexpr float MUSIC_VOLUME = 0.65f;
  // How often to look again for sound files that are still arriving (a browser's second package).
  static constexpr float ARRIVAL_POLL = 0.05f;

  static AudioManager* Instance() { return instance_; }
  // Forgets the instance (the engine's test reset).
  static void ResetStatics() { instance_ = nullptr; }

  // Every loaded sound by name; the music joins it once loaded.
  std::map<std::string, AudioClip> soundDic;
  AudioSource soundPlayer;
  AudioSource musicPlayer;

  // Program wiring: every loading screen creates the service object. Call once at start.
  static void RegisterWithApp();

  // Every clip name the operations play, those of the combo operations included.
  static const std::vector<std::string>& ClipNames();

  void PlayClick();
  void PlayDialogOpen();
  void PlayCoinGet();
  void PlayGemShow();
  void PlayMagic();
  void PlayNoMove();
  void PlayClock();
  void PlayScoreCounting();
  void PlayGameOverBonus();
  void PlayBest();
  void PlayComplete();
  void PlayQuestOpen();
  void PlayScoreBonus();
  void PlayPick();
  void PlayKnock();
  void Play1010Pop();
  void PlayDropHit();
  void PlayDropMerge();
  void PlaySlideMove();
  void PlaySlideLightning();
  void PlayDicePut();
  void PlayDiceRotate();
  void PlayDiceExplosionPrepare();
  void PlayDiceExplosion();
  void PlayDiceJarFull();
  void PlayDiceGameOver();
  void PlayBallSelect();
  void PlayBottleShow();
  void PlayBottleComplete();
  void PlayPutCapOn();
  void PlayLevelComplete();

  // "dice_combo_" and min(combo, 7).
  void PlayDiceMergeCombo(int combo);
  // "drop_bonus_" and min(bonus, 4), at least 1 when that is below 2.
  void PlayDropCombo(int bonus);
  void Play1010Combo(int bonus);
  // "slide_combo_1", and with crushCombo above 1 also PlayDiceMergeCombo(crushCombo).
  void PlaySlideCrush(int crushCombo);

  // With music switched on: loops the music and starts it unless it is playing.
  void PlayBgm();
  // Stops the music if it plays, whatever the switch.
  void StopBgm();

  // Fills soundDic from the clip folder and loads the music on the next frame.
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline AudioManager* instance_ = nullptr;
  void PlaySound(const std::string& name);
  // Reads the clips, then the music a frame later, once the sound files are there.
  void LoadWhenArrived();
  void LoadClips();
  void OnMusicLoaded();
};
