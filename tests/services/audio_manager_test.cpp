// The audio service: each operation's clip, the combo mappings, the sound and music switches, the
// music loading after start, the single instance, and every clip it names loading from the assets.
#include "services/audio_manager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "app/user_data.h"
#include "services_fixture.h"

namespace {

namespace fs = std::filesystem;

class AudioManagerTest : public ServicesTest {
 protected:
  // The clips have to come from the real assets. The root is saved before it is replaced because
  // the engine and its resources are shared with tests that run later.
  void SetUp() override {
    ServicesTest::SetUp();
    savedRoot_ = eng::Engine::Get().resources().root();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
  }
  void TearDown() override {
    ServicesTest::TearDown();
    eng::Engine::Get().resources().SetRoot(savedRoot_);
  }
  // Returns before a frame has run. The music is loaded in the frame that follows, so tests that
  // need it call Frames(1) themselves.
  static AudioManager& Start() {
    LoadServiceScene({Persistent<AudioManager>("AudioManager")});
    EXPECT_NE(AudioManager::Instance(), nullptr);
    return *AudioManager::Instance();
  }
  // The clip names played since the last call.
  static std::vector<std::string> Played() {
    // The names keep their folder, as in Audios/btn_click, and the list is cleared, so two calls
    // in a row never report the same playback twice.
    std::vector<std::string> names;
    for (const auto& path : audio().played) names.push_back(path);
    audio().played.clear();
    return names;
  }

 private:
  fs::path savedRoot_;
};

// Pairs an operation that takes no argument with its clip, given without the Audios/ folder; the
// tests add or strip that prefix.
struct OperationCase {
  const char* clip;
  void (AudioManager::*play)();
};

// clang-format off
const OperationCase kOperations[] = {
    {"btn_click", &AudioManager::PlayClick},
    {"dialog_open", &AudioManager::PlayDialogOpen},
    {"coin_collect", &AudioManager::PlayCoinGet},
    {"gem_show", &AudioManager::PlayGemShow},
    {"magic", &AudioManager::PlayMagic},
    {"nomove", &AudioManager::PlayNoMove},
    {"clock", &AudioManager::PlayClock},
    {"score_count", &AudioManager::PlayScoreCounting},
    {"gameoverbonus", &AudioManager::PlayGameOverBonus},
    {"bestmerge", &AudioManager::PlayBest},
    {"complete", &AudioManager::PlayComplete},
    {"questopen", &AudioManager::PlayQuestOpen},
    {"scorebonus", &AudioManager::PlayScoreBonus},
    {"pick", &AudioManager::PlayPick},
    {"knock", &AudioManager::PlayKnock},
    {"1010_pop", &AudioManager::Play1010Pop},
    {"drop_hit", &AudioManager::PlayDropHit},
    {"drop_merge2", &AudioManager::PlayDropMerge},
    {"slide_move", &AudioManager::PlaySlideMove},
    {"slide_lightning", &AudioManager::PlaySlideLightning},
    {"dice_put", &AudioManager::PlayDicePut},
    {"dice_rotate", &AudioManager::PlayDiceRotate},
    {"dice_bombprepare", &AudioManager::PlayDiceExplosionPrepare},
    {"dice_explosion", &AudioManager::PlayDiceExplosion},
    {"dice_jar_full", &AudioManager::PlayDiceJarFull},
    {"dice_gameover", &AudioManager::PlayDiceGameOver},
    {"ball_select", &AudioManager::PlayBallSelect},
    {"ball_bottle_show", &AudioManager::PlayBottleShow},
    {"ball_bottle_complete", &AudioManager::PlayBottleComplete},
    {"ball_cap_on", &AudioManager::PlayPutCapOn},
    {"ball_levelcomplete", &AudioManager::PlayLevelComplete},
};
// clang-format on

struct ComboCase {
  // Names the case in a failure message, since a lambda has no printable name.
  const char* what;
  std::function<void(AudioManager&)> play;
  // Full paths in the order they are played; a slide crush can play two clips in one call.
  std::vector<std::string> clips;
};

// The arguments cover the ends of each mapping: a dice combo of 9 is held at clip 7, and drop
// combos of 0 and 6 are held at clips 1 and 4. A slide crush of 1 plays its base clip alone, while
// 3 adds dice_combo_3.
const std::vector<ComboCase>& ComboCases() {
  static const std::vector<ComboCase> cases = {
      {"PlayDiceMergeCombo(1)",
       [](AudioManager& a) { a.PlayDiceMergeCombo(1); },
       {"Audios/dice_combo_1"}},
      {"PlayDiceMergeCombo(7)",
       [](AudioManager& a) { a.PlayDiceMergeCombo(7); },
       {"Audios/dice_combo_7"}},
      {"PlayDiceMergeCombo(9)",
       [](AudioManager& a) { a.PlayDiceMergeCombo(9); },
       {"Audios/dice_combo_7"}},
      {"PlayDropCombo(0)", [](AudioManager& a) { a.PlayDropCombo(0); }, {"Audios/drop_bonus_1"}},
      {"PlayDropCombo(1)", [](AudioManager& a) { a.PlayDropCombo(1); }, {"Audios/drop_bonus_1"}},
      {"PlayDropCombo(2)", [](AudioManager& a) { a.PlayDropCombo(2); }, {"Audios/drop_bonus_2"}},
      {"PlayDropCombo(4)", [](AudioManager& a) { a.PlayDropCombo(4); }, {"Audios/drop_bonus_4"}},
      {"PlayDropCombo(6)", [](AudioManager& a) { a.PlayDropCombo(6); }, {"Audios/drop_bonus_4"}},
      {"Play1010Combo(0)", [](AudioManager& a) { a.Play1010Combo(0); }, {"Audios/drop_bonus_1"}},
      {"Play1010Combo(3)", [](AudioManager& a) { a.Play1010Combo(3); }, {"Audios/drop_bonus_3"}},
      {"Play1010Combo(9)", [](AudioManager& a) { a.Play1010Combo(9); }, {"Audios/drop_bonus_4"}},
      {"PlaySlideCrush(1)", [](AudioManager& a) { a.PlaySlideCrush(1); }, {"Audios/slide_combo_1"}},
      {"PlaySlideCrush(3)",
       [](AudioManager& a) { a.PlaySlideCrush(3); },
       {"Audios/slide_combo_1", "Audios/dice_combo_3"}},
      {"PlaySlideCrush(12)",
       [](AudioManager& a) { a.PlaySlideCrush(12); },
       {"Audios/slide_combo_1", "Audios/dice_combo_7"}},
  };
  return cases;
}

TEST_F(AudioManagerTest, EachOperationPlaysItsClipOnce) {
  AudioManager& sound = Start();
  for (const auto& op : kOperations) {
    (sound.*op.play)();
    // The whole list is compared, so an operation that plays its clip twice, or a second clip with
    // it, fails too.
    EXPECT_EQ(Played(), std::vector<std::string>{std::string("Audios/") + op.clip}) << op.clip;
  }
}

TEST_F(AudioManagerTest, ComboOperationsMapToTheirClips) {
  AudioManager& sound = Start();
  for (const auto& c : ComboCases()) {
    c.play(sound);
    EXPECT_EQ(Played(), c.clips) << c.what;
  }
}

// The asset check below walks ClipNames, so it must hold every clip an operation can play.
TEST_F(AudioManagerTest, ClipNamesAreExactlyTheClipsTheOperationsPlay) {
  AudioManager& sound = Start();
  for (const auto& op : kOperations) (sound.*op.play)();
  // Counts from 0 to 9 run past the upper end of every combo mapping, so each numbered clip is
  // played at least once.
  for (int n = 0; n <= 9; ++n) {
    // A dice merge combo is called with 1 at the least, so the count 0 of the loop is raised for
    // this operation.
    sound.PlayDiceMergeCombo(std::max(n, 1));
    sound.PlayDropCombo(n);
    sound.Play1010Combo(n);
    sound.PlaySlideCrush(n);
  }
  std::set<std::string> played;
  // ClipNames holds bare names, so the folder is cut off before the comparison. The set also folds
  // together the clips that several operations share.
  for (const auto& path : Played()) played.insert(path.substr(std::string("Audios/").size()));
  const auto& names = AudioManager::ClipNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), played);
  // The set comparison above would hide a name listed twice; comparing the sizes brings it out.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(AudioManagerTest, SoundSwitchGatesEachEffectAtTheMomentOfTheCall) {
  AudioManager& sound = Start();
  UserData::SetSoundEnable(false);
  sound.PlayClick();
  sound.PlaySlideCrush(3);
  sound.PlayDropCombo(2);
  // One take covers a plain effect, a crush that would play two clips and a combo, so all three
  // kinds obey the switch.
  EXPECT_TRUE(Played().empty());
  UserData::SetSoundEnable(true);
  sound.PlayClick();
  // Only the new click is heard: calls made while the sound was off are not held back and played
  // later.
  EXPECT_EQ(Played(), std::vector<std::string>{"Audios/btn_click"});
}

TEST_F(AudioManagerTest, MusicLoadsAfterStartLoopsAndIsNotRestartedWhilePlaying) {
  AudioManager& sound = Start();
  EXPECT_TRUE(audio().musicStarts.empty());
  // Right after the start there is not even a clip, so the empty list of music starts means not
  // loaded yet, not switched off.
  EXPECT_FALSE(sound.musicPlayer.clip.has_value());
  Frames(1);
  EXPECT_EQ(audio().musicStarts, std::vector<std::string>{"Bgm/bgm"});
  ASSERT_TRUE(sound.musicPlayer.clip.has_value());
  EXPECT_TRUE(sound.musicPlayer.loop);
  EXPECT_FLOAT_EQ(sound.musicPlayer.volume, 0.65f);
  // The music is also entered in the dictionary of loaded clips, under its bare name without the
  // Bgm/ folder.
  EXPECT_TRUE(sound.soundDic.contains("bgm"));

  sound.PlayBgm();
  sound.PlayBgm();
  // The load has already started the music, so two more calls leave the count at 1. After StopBgm
  // the next call does count as a new start.
  EXPECT_EQ(audio().musicStarts.size(), 1u);

  sound.StopBgm();
  EXPECT_FALSE(audio().musicPlaying);
  sound.PlayBgm();
  EXPECT_EQ(audio().musicStarts.size(), 2u);
  EXPECT_TRUE(audio().musicPlaying);
}

TEST_F(AudioManagerTest, MusicSwitchGatesStartingButNotStopping) {
  // This has to come before Start, because the load begins the music by itself one frame later.
  UserData::SetMusicEnable(false);
  AudioManager& sound = Start();
  Frames(1);
  // The frame that normally starts the music has passed, so the load obeys the switch, and the
  // explicit PlayBgm below must obey it as well.
  EXPECT_TRUE(audio().musicStarts.empty());
  sound.PlayBgm();
  EXPECT_TRUE(audio().musicStarts.empty());

  UserData::SetMusicEnable(true);
  sound.PlayBgm();
  EXPECT_EQ(audio().musicStarts.size(), 1u);
  // The options dialog switches the setting off, then stops the music.
  UserData::SetMusicEnable(false);
  // Stopping must not look at the setting. It is already off at this point, and a gated stop would
  // leave the music running.
  sound.StopBgm();
  EXPECT_FALSE(audio().musicPlaying);
}

TEST_F(AudioManagerTest, HubStartingTheMusicBeforeItLoadedLeavesItToTheLoad) {
  AudioManager& sound = Start();
  // There is no clip yet, so the call starts nothing, and it must not lead to a second start
  // either: after the load the count is exactly 1.
  sound.PlayBgm();
  EXPECT_TRUE(audio().musicStarts.empty());
  Frames(1);
  EXPECT_EQ(audio().musicStarts.size(), 1u);
}

TEST_F(AudioManagerTest, SecondCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
  AudioManager& first = Start();
  Frames(1);
  LoadServiceScene({Persistent<AudioManager>("AudioManager")});
  // Two frames give a surviving copy time to load and start the music again, which would raise the
  // count of starts checked below to 2.
  Frames(2);
  EXPECT_EQ(AudioManager::Instance(), &first);
  EXPECT_EQ(PersistentCount("AudioManager"), 1);
  EXPECT_EQ(audio().musicStarts.size(), 1u);
  first.PlayClick();
  EXPECT_EQ(Played(), std::vector<std::string>{"Audios/btn_click"});
}

TEST_F(AudioManagerTest, MissingClipsAndMusicPlayNothing) {
  const fs::path empty = fs::path(::testing::TempDir()) / "audio_manager_no_assets";
  // The folder exists but holds no clips, so the service starts normally and finds nothing to
  // load.
  fs::create_directories(empty);
  eng::Engine::Get().resources().SetRoot(empty);
  AudioManager& sound = Start();
  Frames(1);
  EXPECT_TRUE(sound.soundDic.empty());
  sound.PlayClick();
  sound.PlayBgm();
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(audio().musicStarts.empty());
}

// Every clip the service names exists under Audios/ of the assets, is one of the clips loaded at
// start, and decodes; so does the music.
TEST_F(AudioManagerTest, EveryClipItNamesLoadsFromTheAssets) {
  AudioManager& sound = Start();
  Frames(1);
  // The last argument 0 keeps a driver that is already set in the environment. Otherwise the dummy
  // driver lets the test run on machines without a sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // The mixer must be open before the loop, because Mix_LoadWAV converts each clip to the format
  // of the opened device.
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  const auto& resources = eng::Engine::Get().resources();
  for (const auto& name : AudioManager::ClipNames()) {
    EXPECT_TRUE(sound.soundDic.contains(name)) << name << " not loaded at start";
    // The service's names carry no file extension, so the lookup is given the ones to try.
    auto file = resources.Find("Audios/" + name, {".ogg", ".wav"});
    if (!file) {
      ADD_FAILURE() << "missing clip " << name;
      // Moving on instead of ending the test lets one run report every missing or damaged clip.
      continue;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
    EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    if (chunk) {
      // A file can decode without an error and still hold no samples; the length rules that out.
      EXPECT_GT(chunk->alen, 0u) << name;
      Mix_FreeChunk(chunk);
    }
  }
  auto music = resources.Find(AudioManager::MUSIC_PATH, {".ogg", ".wav"});
  ASSERT_TRUE(music.has_value());
  Mix_Music* track = Mix_LoadMUS(music->string().c_str());
  EXPECT_NE(track, nullptr) << Mix_GetError();
  // The track is freed while the mixer is still open, as the chunks were; the mixer is closed next
  // and the audio subsystem last.
  if (track) Mix_FreeMusic(track);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
