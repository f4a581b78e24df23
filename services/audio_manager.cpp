// Effect operations, their clip table, and the music of the audio service.
#include "services/audio_manager.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/schedule.h"

namespace {

namespace fs = std::filesystem;

// The effects with one clip each, in the order of the clip table.
enum Sfx {
  // These values index kSfxClips, starting at 0, so a new effect needs its entry at the same place
  // in both lists.
  kClick,
  kDialogOpen,
  kCoinGet,
  kGemShow,
  kMagic,
  kNoMove,
  kClock,
  kScoreCounting,
  kGameOverBonus,
  kBest,
  kComplete,
  kQuestOpen,
  kScoreBonus,
  kPick,
  kKnock,
  k1010Pop,
  kDropHit,
  kDropMerge,
  kSlideMove,
  kSlideLightning,
  kDicePut,
  kDiceRotate,
  kDiceExplosionPrepare,
  kDiceExplosion,
  kDiceJarFull,
  kDiceGameOver,
  kBallSelect,
  kBottleShow,
  kBottleComplete,
  kPutCapOn,
  kLevelComplete,
  // Not an effect: being last, it equals the number of effects, 31, and sizes the table.
  kSfxCount
};

// Surplus names fail to compile, but a missing one leaves a null pointer at the end, which must
// not reach PlaySound.
constexpr std::array<const char*, kSfxCount> kSfxClips = {
    "btn_click",
    "dialog_open",
    "coin_collect",
    "gem_show",
    "magic",
    "nomove",
    "clock",
    "score_count",
    "gameoverbonus",
    "bestmerge",
    "complete",
    "questopen",
    "scorebonus",
    "pick",
    "knock",
    "1010_pop",
    "drop_hit",
    "drop_merge2",
    "slide_move",
    "slide_lightning",
    "dice_put",
    "dice_rotate",
    "dice_bombprepare",
    "dice_explosion",
    "dice_jar_full",
    "dice_gameover",
    "ball_select",
    "ball_bottle_show",
    "ball_bottle_complete",
    "ball_cap_on",
    "ball_levelcomplete",
};

constexpr const char* kDiceComboPrefix = "dice_combo_";
// Highest numbered clip in the series; larger combos reuse it.
constexpr int kDiceComboMax = 7;
constexpr const char* kDropBonusPrefix = "drop_bonus_";
constexpr int kDropBonusMax = 4;
constexpr const char* kSlideCrush = "slide_combo_1";

// Compared exactly, dot and lower case included, so a file ending in ".OGG" is not picked up.
const std::vector<std::string> kAudioExtensions = {".ogg", ".wav"};

[[maybe_unused]] const bool kAudioManagerResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { AudioManager::ResetStatics(); });
  return true;
}();

}  // namespace

// Plays the clip it is given; the source's own clip and volume are not used.
void AudioSource::PlayOneShot(const AudioClip& oneShot) const {
  eng::Engine::Get().audio().PlayClip(oneShot.path);
}

void AudioSource::Play() const {
  if (!clip) return;
  auto& device = eng::Engine::Get().audio();
  // The volume lives in the device, so it is handed over before the music starts.
  device.SetMusicVolume(volume);
  device.PlayMusic(clip->path, loop);
}

void AudioSource::Stop() const {
  eng::Engine::Get().audio().StopMusic();
}

// Asks the device, not this source, so it reports music started through any source.
bool AudioSource::isPlaying() const {
  return eng::Engine::Get().audio().MusicPlaying();
}

void AudioManager::RegisterWithApp() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  eng::Engine::Get().scenes().AddPersistentFactory(
      [](eng::Node& root) { eng::CreatePersistent<AudioManager>(root, "AudioManager"); });
}

// Built once, on the first call: 31 single effects, the slide crush, 7 dice combos and 4 drop
// bonuses make 43 names. The music is not among them.
const std::vector<std::string>& AudioManager::ClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all(kSfxClips.begin(), kSfxClips.end());
    all.emplace_back(kSlideCrush);
    for (int i = 1; i <= kDiceComboMax; ++i) all.push_back(kDiceComboPrefix + std::to_string(i));
    for (int i = 1; i <= kDropBonusMax; ++i) all.push_back(kDropBonusPrefix + std::to_string(i));
    return all;
  }();
  return names;
}

void AudioManager::Awake() {
  // A later copy stops here and loads nothing.
  if (!eng::ClaimPersistent(this, instance_)) return;
  // Must be set before the music starts, because Play passes this value to the device.
  musicPlayer.volume = MUSIC_VOLUME;
  LoadWhenArrived();
}

// Polls until the resource files have arrived, calling itself again through a timer on this node.
// Reading the folder earlier could miss clips, and LoadClips runs only once.
void AudioManager::LoadWhenArrived() {
  if (eng::Resources::StillArriving()) {
    eng::Engine::Get().scheduler().After(node(), ARRIVAL_POLL, [this] { LoadWhenArrived(); });
    return;
  }
  LoadClips();
  // The music is the one large file: it loads after start, as a timed sequence of this object.
  eng::Routine(node()).WaitNextFrame().Then([this] { OnMusicLoaded(); }).Start();
}

void AudioManager::OnDestroy() {
  // A copy being destroyed must not clear the pointer to the real instance.
  if (instance_ == this) instance_ = nullptr;
}

void AudioManager::LoadClips() {
  const fs::path folder = eng::Engine::Get().resources().root() / CLIP_FOLDER;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be read leaves the table without effects; the game goes on, and PlaySound
  // then warns about each clip asked for.
  if (ec) {
    eng::log::WarnOnce("audio:folder", "no sound clips: cannot read " + folder.string());
    return;
  }
  for (const auto& entry : it) {
    const fs::path& file = entry.path();
    const std::string ext = file.extension().string();
    if (!entry.is_regular_file(ec) ||
        std::find(kAudioExtensions.begin(), kAudioExtensions.end(), ext) == kAudioExtensions.end())
      continue;
    const std::string name = file.stem().string();
    // The key and the path carry no extension: "btn_click.ogg" is stored as "btn_click". If a .wav
    // of the same name exists too, try_emplace keeps whichever the folder listing gave first.
    soundDic.try_emplace(name, AudioClip{name, CLIP_FOLDER + name});
  }
}

void AudioManager::OnMusicLoaded() {
  auto file = eng::Engine::Get().resources().Find(MUSIC_PATH, kAudioExtensions);
  // Without a music file the player's clip stays empty, and Play returns at once.
  if (!file) return;
  AudioClip music{file->stem().string(), MUSIC_PATH};
  // Plain assignment, so the music replaces an effect that has the same name.
  soundDic[music.name] = music;
  musicPlayer.clip = music;
  // The clip is stored even while music is switched off, so a later PlayBgm can start it.
  PlayBgm();
}

// The single way to an effect for the methods below. The sound setting is checked first, so a
// missing clip goes unreported while sound is off.
void AudioManager::PlaySound(const std::string& name) {
  if (!UserData::IsSoundEnable()) return;
  auto it = soundDic.find(name);
  if (it == soundDic.end()) {
    // The name is part of the key, so each missing clip is reported once.
    eng::log::WarnOnce("audio:" + name, "missing sound clip: " + std::string(CLIP_FOLDER) + name);
    return;
  }
  soundPlayer.PlayOneShot(it->second);
}

// This and the methods that follow pick their clip by enum value, so the file names stay in the
// table alone.
void AudioManager::PlayClick() {
  PlaySound(kSfxClips[kClick]);
}
void AudioManager::PlayDialogOpen() {
  PlaySound(kSfxClips[kDialogOpen]);
}
void AudioManager::PlayCoinGet() {
  PlaySound(kSfxClips[kCoinGet]);
}
void AudioManager::PlayGemShow() {
  PlaySound(kSfxClips[kGemShow]);
}
void AudioManager::PlayMagic() {
  PlaySound(kSfxClips[kMagic]);
}
void AudioManager::PlayNoMove() {
  PlaySound(kSfxClips[kNoMove]);
}
void AudioManager::PlayClock() {
  PlaySound(kSfxClips[kClock]);
}
void AudioManager::PlayScoreCounting() {
  PlaySound(kSfxClips[kScoreCounting]);
}
void AudioManager::PlayGameOverBonus() {
  PlaySound(kSfxClips[kGameOverBonus]);
}
void AudioManager::PlayBest() {
  PlaySound(kSfxClips[kBest]);
}
void AudioManager::PlayComplete() {
  PlaySound(kSfxClips[kComplete]);
}
void AudioManager::PlayQuestOpen() {
  PlaySound(kSfxClips[kQuestOpen]);
}
void AudioManager::PlayScoreBonus() {
  PlaySound(kSfxClips[kScoreBonus]);
}
void AudioManager::PlayPick() {
  PlaySound(kSfxClips[kPick]);
}
void AudioManager::PlayKnock() {
  PlaySound(kSfxClips[kKnock]);
}
void AudioManager::Play1010Pop() {
  PlaySound(kSfxClips[k1010Pop]);
}
void AudioManager::PlayDropHit() {
  PlaySound(kSfxClips[kDropHit]);
}
void AudioManager::PlayDropMerge() {
  PlaySound(kSfxClips[kDropMerge]);
}
void AudioManager::PlaySlideMove() {
  PlaySound(kSfxClips[kSlideMove]);
}
void AudioManager::PlaySlideLightning() {
  PlaySound(kSfxClips[kSlideLightning]);
}
void AudioManager::PlayDicePut() {
  PlaySound(kSfxClips[kDicePut]);
}
void AudioManager::PlayDiceRotate() {
  PlaySound(kSfxClips[kDiceRotate]);
}
void AudioManager::PlayDiceExplosionPrepare() {
  PlaySound(kSfxClips[kDiceExplosionPrepare]);
}
void AudioManager::PlayDiceExplosion() {
  PlaySound(kSfxClips[kDiceExplosion]);
}
void AudioManager::PlayDiceJarFull() {
  PlaySound(kSfxClips[kDiceJarFull]);
}
void AudioManager::PlayDiceGameOver() {
  PlaySound(kSfxClips[kDiceGameOver]);
}
void AudioManager::PlayBallSelect() {
  PlaySound(kSfxClips[kBallSelect]);
}
void AudioManager::PlayBottleShow() {
  PlaySound(kSfxClips[kBottleShow]);
}
void AudioManager::PlayBottleComplete() {
  PlaySound(kSfxClips[kBottleComplete]);
}
void AudioManager::PlayPutCapOn() {
  PlaySound(kSfxClips[kPutCapOn]);
}
void AudioManager::PlayLevelComplete() {
  PlaySound(kSfxClips[kLevelComplete]);
}

// Combo 3 plays "dice_combo_3" and combo 9 plays "dice_combo_7". There is no lower limit, so
// callers must pass at least 1.
void AudioManager::PlayDiceMergeCombo(int combo) {
  PlaySound(kDiceComboPrefix + std::to_string(std::min(combo, kDiceComboMax)));
}

void AudioManager::PlayDropCombo(int bonus) {
  int n = std::min(bonus, kDropBonusMax);
  // Everything below 2 becomes 1, zero and negative values included: a bonus of 0 plays
  // "drop_bonus_1", 3 plays "drop_bonus_3" and 9 plays "drop_bonus_4".
  if (n < 2) n = 1;
  PlaySound(kDropBonusPrefix + std::to_string(n));
}

void AudioManager::Play1010Combo(int bonus) {
  // Shares the drop series, with the same limits of 1 and 4.
  PlayDropCombo(bonus);
}

// The crush clip always comes first, and a combo above 1 adds a dice clip: 1 plays "slide_combo_1"
// alone, 3 plays it together with "dice_combo_3".
void AudioManager::PlaySlideCrush(int crushCombo) {
  PlaySound(kSlideCrush);
  if (crushCombo > 1) PlayDiceMergeCombo(crushCombo);
}

void AudioManager::PlayBgm() {
  if (!UserData::IsMusicEnable()) return;
  musicPlayer.loop = true;
  // Music already playing is left to run, so repeated calls do not start the track again.
  if (!musicPlayer.isPlaying()) musicPlayer.Play();
}

// Does not look at the music setting, so it still stops the track after the player has switched
// music off.
void AudioManager::StopBgm() {
  if (musicPlayer.isPlaying()) musicPlayer.Stop();
}
