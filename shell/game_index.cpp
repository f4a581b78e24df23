// The hub's logic: launch-time rules, buttons, and the callbacks of the dialogs it opens.
#include "shell/game_index.h"

#include <map>
#include <string>

#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "app/global_manager.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "rewards/coin_item.h"
#include "rewards/dialog_coin_bonus.h"
#include "rewards/dialog_daily_task.h"
#include "rewards/dialog_online_reward.h"
#include "rewards/dialog_options.h"
#include "rewards/dialog_vote.h"
#include "rewards/dialog_watch_ad.h"
#include "rewards/message_dialog.h"
#include "rewards/online_gift.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/play_service_rank.h"
#include "services/sound.h"
#include "services/text_keys.h"
#include "shell/game_index_layout.h"

namespace {

// Runs the hub screen, from which the player starts the games and opens the dialogs. Games
// register getters here under their ids, one map for each getter type, and the hub calls them
// whenever it needs a best result or a tutorial state. Build lays out the nodes and adds the
// behaviour; Awake then loads user data and binds buttons and labels, and Start fills them and
// decides what a launch or a return shows. Button handlers go to a scene, a dialog or a switch,
// and dialogs report back through the callback methods at the end.
template <typename Getter>
std::map<std::string, Getter, std::less<>>& Registry() {
  static std::map<std::string, Getter, std::less<>> registry;
  return registry;
}

// The type of the getter picks the map, so one game id can have an entry in each. A later getter
// replaces the earlier one, and an empty getter removes the entry.
template <typename Getter>
void Register(std::string_view gameId, Getter getter) {
  auto& registry = Registry<Getter>();
  if (getter)
    registry.insert_or_assign(std::string(gameId), std::move(getter));
  else if (auto it = registry.find(gameId); it != registry.end())
    registry.erase(it);
}

}  // namespace

void GameIndex::RegisterBestResult(std::string_view gameId, BestResultGetter getter) {
  Register(gameId, std::move(getter));
}

void GameIndex::RegisterGuideComplete(std::string_view gameId, GuideCompleteGetter getter) {
  Register(gameId, std::move(getter));
}

int GameIndex::BestResult(std::string_view gameId) {
  const auto& registry = Registry<BestResultGetter>();
  if (auto it = registry.find(gameId); it != registry.end()) return it->second();
  // Without a getter, ball sort shows its first level, since its result is a level and not a
  // score. The other games show 0.
  return gameId == GameConfig::GAME_BALL_SORT ? BALL_SORT_FIRST_LEVEL : 0;
}

bool GameIndex::IsGuideComplete(std::string_view gameId) {
  const auto& registry = Registry<GuideCompleteGetter>();
  auto it = registry.find(gameId);
  // A game with no getter counts as not finished, which keeps the daily dialog from opening by
  // itself at launch.
  return it != registry.end() && it->second();
}

void GameIndex::Build(eng::Node& root) {
  // The layout comes first, because the behaviour looks up its buttons and labels among these
  // nodes.
  GameIndexLayout::Build(root);
  eng::Node::New(&root, "GameController")->AddBehaviour<GameIndex>();
}

void GameIndex::Awake() {
  auto& engine = eng::Engine::Get();
  // The time scale belongs to the engine, not the scene, so a value left by the previous screen
  // would carry over to the hub.
  engine.time().timeScale = 1.f;
  // Loads the stored data before the login check below and before Start reads results and
  // switches.
  GameConfig::InitAllUserData();
  engine.time().targetFrameRate = 60;
  // Reached without the loading screen: the day's login is recorded here.
  if (!UserData::loginCalled) UserData::firstLoginToday = UserData::LoginToday();
  LayoutUtils::FitCanvas();
  if (AudioManager::Instance()) AudioManager::Instance()->PlayBgm();

  // Handlers are matched to buttons by these strings, so renaming one here means renaming it where
  // the button is given its handler too.
  InitScreen({{"OnPlaySlidePuzzle", [this] { OnPlaySlidePuzzle(); }},
              {"OnClickDrop2048", [this] { OnClickDrop2048(); }},
              {"OnClick1010", [this] { OnClick1010(); }},
              {"OnPlayBallSort", [this] { OnPlayBallSort(); }},
              {"OnPlayDiceMerge", [this] { OnPlayDiceMerge(); }},
              {"OnClickOnlineGift", [this] { OnClickOnlineGift(); }},
              {"OnClickDaily", [this] { OnClickDaily(); }},
              {"OnClickVote", [this] { OnClickVote(); }},
              {"OnClickRank", [this] { OnClickRank(); }},
              {"OnClickSound", [this] { OnClickSound(); }},
              {"OnClickVibrate", [this] { OnClickVibrate(); }}});
  // Parts are looked up by name. The code that uses them checks for null, so a layout lacking one
  // loses that label and nothing else.
  onlineSec = PartBehaviour<OnlineGift>("onlineSec");
  bestOfSlide = Part<eng::Text>("bestOfSlide");
  bestOf1010 = Part<eng::Text>("bestOf1010");
  bestOfDrop2048 = Part<eng::Text>("bestOfDrop2048");
  bestOfBallSort = Part<eng::Text>("bestOfBallSort");
  bestOfDice = Part<eng::Text>("bestOfDice");
  // The countdown reads on a pill over the sky.
  if (onlineSec) onlineSec->SetDarkMode(false);
}

void GameIndex::Start() {
  RefreshCoinAmount();
  if (UserData::appOpen) {
    // Used up by the first hub of a launch, so coming back from a game takes the other branch and
    // gets the interstitial instead of a launch dialog.
    UserData::appOpen = false;
    UserData::OnGameOpen();
    // The rate prompt wins: the two never open on one launch.
    if (UserData::ShouldShowVoteOnLaunch()) {
      OpenVoteDialog(LAUNCH_DIALOG_DELAY);
    } else if (UserData::firstLoginToday && IsGuideComplete(GameConfig::GAME_SLIDE_PUZZLE)) {
      // Cleared only when the daily dialog is going to open. If the rate prompt wins or the
      // tutorial is not done, the flag stays set.
      UserData::firstLoginToday = false;
      OpenDailyDialog(LAUNCH_DIALOG_DELAY);
    }
  } else {
    // The ads manager is looked up when the delay ends, not when it starts, and the callback
    // captures nothing of the hub.
    eng::Engine::Get().scheduler().After(node(), RETURN_INTERSTITIAL_DELAY, [] {
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    });
  }
  ShowBestResults();
  ShowSwitches();
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  RefreshDailyProgress();
}

void GameIndex::ShowBestResults() {
  auto show = [](eng::Text* text, std::string_view gameId) {
    if (text) text->SetText(std::to_string(BestResult(gameId)));
  };
  show(bestOfSlide, GameConfig::GAME_SLIDE_PUZZLE);
  show(bestOf1010, GameConfig::GAME_1010);
  show(bestOfDrop2048, GameConfig::GAME_DROP2048);
  show(bestOfDice, GameConfig::GAME_DICE_MERGE);
  // This label is a locale text with the level as its argument, not a bare number, so it goes
  // through a language listener. An existing listener is reused, so calling this again does not
  // stack a second one on the label.
  if (bestOfBallSort) {
    auto* label = bestOfBallSort->GetBehaviour<LanguageChangeListner>();
    if (!label) label = bestOfBallSort->AddBehaviour<LanguageChangeListner>();
    label->SetKey(TextKeys::LABEL_LV, {BestResult(GameConfig::GAME_BALL_SORT)});
  }
}

void GameIndex::ShowSwitches() {
  // The behaviour sits on its own node beside the layout, so the search for the buttons has to
  // start one level up, at the scene root.
  eng::Node* root = node()->parent();
  // An off switch is grey with a slate icon, so it reads as off at a glance.
  auto show = [root](const char* button, bool on, std::string_view onIcon,
                     std::string_view offIcon) {
    // The cast gives null both for a missing node and for one that is not a KitButton, so one
    // check covers the two cases.
    auto* b = dynamic_cast<ui::KitButton*>(root->FindDescendant(button));
    if (!b) return;
    b->SetLook(ui::ButtonLook(on ? ui::ButtonStyle::Green : ui::ButtonStyle::Off, b->size()));
    // The round shape of the icon button stays.
    ui::SurfaceLook look = b->look();
    // SetLook above replaced the whole look, radius included, so the radius is put back on a copy
    // that is then set again. Half the width gives a circle on a square button: 120 wide gives 60.
    look.radius = b->size().x * 0.5f;
    b->SetLook(look);
    if (b->icon()) {
      b->icon()->SetSprite(std::string(on ? onIcon : offIcon));
      b->icon()->SetColor(on ? ui::color::kOnColor : ui::color::kInkSoft);
    }
  };
  show("BtnSound", UserData::IsSoundEnable(), ui::sprite::kSoundOn, ui::sprite::kSoundOff);
  show("BtnVibrate", UserData::IsVibrateEnable(), ui::sprite::kVibrationOn,
       ui::sprite::kVibrationOff);
}

// ---- buttons ----

void GameIndex::OnPlaySlidePuzzle() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGameSlide(true);
}

void GameIndex::OnClickDrop2048() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGameDrop2048(true);
}

void GameIndex::OnClick1010() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGame1010(true);
}

void GameIndex::OnPlayBallSort() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGameBallSort();
}

void GameIndex::OnPlayDiceMerge() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGameDiceMerge(true);
}

void GameIndex::OnClickOnlineGift() {
  // A missing gift part is treated like a reward that is not ready, so the tap still gets an
  // answer.
  if (!onlineSec || !onlineSec->IsRewardReady()) {
    sound::Play(&AudioManager::PlayClick);
    ShowMessage(GetLocaleString(TextKeys::TOAST_ONLINE_REWARD_NOT_READY));
    return;
  }
  sound::Play(&AudioManager::PlayDialogOpen);
  // The hub passes itself as the callback, through which OnCollectOnlineGift is reached.
  if (dialogLayer) DialogOnlineReward::Create(dialogLayer)->dialogCb = this;
}

void GameIndex::OnClickDaily() {
  OpenDailyDialog(0.f);
}

void GameIndex::OnClickVote() {
  OpenVoteDialog(0.f);
}

void GameIndex::OnClickOptions() {
  sound::Play(&AudioManager::PlayClick);
  // No callback: closing the options reports nothing to the hub.
  if (dialogLayer)
    DialogOptions::Create(dialogLayer)->SetDialogType(DialogOptions::TYPE_NO_SECTION);
}

void GameIndex::OnClickRank() {
  sound::Play(&AudioManager::PlayClick);
  PlayServiceRank::ShowLeaderBoard();
}

void GameIndex::OnBackKey() {
  // The hub has no back behaviour of its own. Without a manager the key does nothing.
  if (GlobalManager* manager = GlobalManager::Instance()) manager->HandleBackKey();
}

void GameIndex::OnClickSound() {
  UserData::SetSoundEnable(!UserData::IsSoundEnable());
  // After the switch, so the click is heard only when sound is now on.
  sound::Play(&AudioManager::PlayClick);
  ShowSwitches();
}

void GameIndex::OnClickVibrate() {
  UserData::SetVibrateEnable(!UserData::IsVibrateEnable());
  // Called after the switch is stored, so the new setting is already in place.
  CommonUtils::VibrateShort();
  ShowSwitches();
}

// A tap passes 0 and opens the dialog at once, while a launch passes a delay. The sound is part of
// the opening step, so it plays with the dialog and not when the delay starts.
void GameIndex::OpenVoteDialog(float delay) {
  auto open = [this] {
    sound::Play(&AudioManager::PlayDialogOpen);
    if (dialogLayer) DialogVote::Create(dialogLayer, "VoteDialog");
  };
  if (delay > 0.f)
    eng::Engine::Get().scheduler().After(node(), delay, open);
  else
    open();
}

void GameIndex::OpenDailyDialog(float delay) {
  auto open = [this] {
    sound::Play(&AudioManager::PlayQuestOpen);
    // Unlike the rate dialog, this one gets the hub as its callback, so it can hand coins over
    // through GiveCoinBonus.
    if (dialogLayer) DialogDailyTask::Create(dialogLayer, "DailyDialog")->dialogCb = this;
  };
  if (delay > 0.f)
    eng::Engine::Get().scheduler().After(node(), delay, open);
  else
    open();
}

// ---- IGameCallback ----

void GameIndex::GiveCoinBonus(eng::Vec2 worldPos, int amount, bool) {
  // The caller's last argument is ignored: on the hub the base method gets false whatever the
  // dialog asked for.
  GameScreen::GiveCoinBonus(worldPos, amount, false);
}

void GameIndex::OnCollectOnlineGift() {
  // Tells the gift part that its reward was taken; the dialog itself has no link to that part
  // here.
  if (onlineSec) onlineSec->OnGetReward();
}

void GameIndex::WriteScreenState(eng::JsonObject& out) const {
  // Without the gift part the state reads as not ready with 0 seconds left, so 0 alone does not
  // mean a gift is waiting.
  out.Add("giftReady", onlineSec && onlineSec->IsRewardReady())
      .Add("giftTimeLeft", onlineSec ? onlineSec->time2NextReward : 0.f)
      .Add("dailyReady", DailyTaskUtils::GetReadyTaskCount());
}
