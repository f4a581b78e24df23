// The hub's logic: launch-time rules, buttons, and the callbacks of the dialogs it opens.
#include "app/game_index.h"

#include <map>
#include <string>

#include "app/common_utils.h"
#include "app/game_config.h"
#include "app/game_index_layout.h"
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
#include "rewards/daily_task_utils.h"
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
#include "services/text_keys.h"

namespace {

// Runs the hub screen: it binds the layout's parts and buttons, applies the launch rules and
// answers the dialogs it opens. Build creates the layout and then the controller; Awake loads the
// stores and finds the parts by name, and Start fills them and picks a dialog or an interstitial.
// Games supply their best result and guide state through getters kept in one static map per getter
// type, so the hub needs no knowledge of their stores. Dialogs get the hub as callback and report
// coins, gifts and progress through it.
template <typename Getter>
std::map<std::string, Getter, std::less<>>& Registry() {
  static std::map<std::string, Getter, std::less<>> registry;
  return registry;
}

// An empty getter removes the entry instead of being stored. The lookups rely on this: they call
// what they find without testing it, and calling an empty std::function throws.
template <typename Getter>
void Register(std::string_view gameId, Getter getter) {
  auto& registry = Registry<Getter>();
  if (getter)
    registry.insert_or_assign(std::string(gameId), std::move(getter));
  else if (auto it = registry.find(gameId); it != registry.end())
    registry.erase(it);
}

// Takes the sound as a member pointer so that the null test sits in one place; without an audio
// manager the hub is silent.
void Play(void (AudioManager::*sound)()) {
  if (AudioManager::Instance) (AudioManager::Instance->*sound)();
}

// A missing node and one of the wrong type both give nullptr and a warning, so every use of a part
// found this way needs a null test.
template <typename T>
T* Part(eng::Node* root, std::string_view name) {
  T* part = dynamic_cast<T*>(root->FindDescendant(name));
  if (!part)
    eng::log::WarnOnce("hub-part:" + std::string(name), "the hub has no " + std::string(name));
  return part;
}

// The warning covers only a missing node; a node that lacks the behaviour gives nullptr silently.
template <typename B>
B* PartBehaviour(eng::Node* root, std::string_view name) {
  eng::Node* node = Part<eng::Node>(root, name);
  return node ? node->GetBehaviour<B>() : nullptr;
}

}  // namespace

void GameIndex::RegisterBestResult(std::string_view gameId, BestResultGetter getter) {
  Register(gameId, std::move(getter));
}

void GameIndex::RegisterGuideComplete(std::string_view gameId, GuideCompleteGetter getter) {
  Register(gameId, std::move(getter));
}

// A game with no getter still has a value to show: the first level for ball sort, whose label
// shows a level, and 0 for the others.
int GameIndex::BestResult(std::string_view gameId) {
  const auto& registry = Registry<BestResultGetter>();
  if (auto it = registry.find(gameId); it != registry.end()) return it->second();
  return gameId == GameConfig::GAME_BALL_SORT ? BALL_SORT_FIRST_LEVEL : 0;
}

// A game that registered nothing counts as not complete, which keeps the daily dialog from opening
// by itself at launch.
bool GameIndex::IsGuideComplete(std::string_view gameId) {
  const auto& registry = Registry<GuideCompleteGetter>();
  auto it = registry.find(gameId);
  return it != registry.end() && it->second();
}

void GameIndex::Build(eng::Node& root) {
  // Must come before the controller, whose Awake searches this layout for its parts.
  GameIndexLayout::Build(root);
  // back_key::Dispatch looks for a node of this name, so renaming it cuts the hub off from the
  // back key.
  eng::Node::New(&root, "GameController")->AddBehaviour<GameIndex>();
}

void GameIndex::Awake() {
  auto& engine = eng::Engine::Get();
  // Sets normal speed whatever scale the previous scene left behind.
  engine.time().timeScale = 1.f;
  // Runs before anything here reads user data, the login check below included. It is called on
  // each entry to the hub, so the registered inits have to tolerate repeated calls.
  GameConfig::InitAllUserData();
  engine.time().targetFrameRate = 60;
  // Reached without the loading screen: the day's login is recorded here.
  if (!UserData::loginCalled) UserData::firstLoginToday = UserData::LoginToday();
  LayoutUtils::FitCanvas();
  if (AudioManager::Instance) AudioManager::Instance->PlayBgm();

  // Build puts the controller directly under the scene root, so its parent is the root that holds
  // the layout.
  eng::Node* root = node()->parent();
  dialogLayer = Part<eng::Node>(root, "dialogLayer");
  messageDialog = PartBehaviour<MessageDialog>(root, "MessageDialog");
  coinItem = PartBehaviour<CoinItem>(root, "CoinItem");
  onlineSec = PartBehaviour<OnlineGift>(root, "onlineSec");
  roundCorner = Part<eng::Node>(root, "roundCorner");
  questDoneText = Part<eng::Text>(root, "questDoneText");
  bestOfSlide = Part<eng::Text>(root, "bestOfSlide");
  bestOf1010 = Part<eng::Text>(root, "bestOf1010");
  bestOfDrop2048 = Part<eng::Text>(root, "bestOfDrop2048");
  bestOfBallSort = Part<eng::Text>(root, "bestOfBallSort");
  // The countdown reads on a pill over the sky.
  if (onlineSec) onlineSec->SetDarkMode(false);
  BindButtons();
}

void GameIndex::BindButtons() {
  using Handler = void (GameIndex::*)();
  // The keys are the handler names the layout gives its buttons. A name that differs by one letter
  // leaves its button unbound, with no warning.
  const std::map<std::string, Handler, std::less<>> handlers = {
      {"OnPlaySlidePuzzle", &GameIndex::OnPlaySlidePuzzle},
      {"OnClickDrop2048", &GameIndex::OnClickDrop2048},
      {"OnClick1010", &GameIndex::OnClick1010},
      {"OnPlayBallSort", &GameIndex::OnPlayBallSort},
      {"OnClickCoinItem", &GameIndex::OnClickCoinItem},
      {"OnClickOnlineGift", &GameIndex::OnClickOnlineGift},
      {"OnClickDaily", &GameIndex::OnClickDaily},
      {"OnClickVote", &GameIndex::OnClickVote},
      {"OnClickOptions", &GameIndex::OnClickOptions},
      {"OnClickRank", &GameIndex::OnClickRank},
      {"OnClickSound", &GameIndex::OnClickSound},
      {"OnClickVibrate", &GameIndex::OnClickVibrate}};
  // Every button of the screen bound to one of the hub's handlers calls it.
  std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
    if (auto* button = dynamic_cast<eng::Button*>(n))
      if (auto it = handlers.find(button->handler()); it != handlers.end()) {
        // Copied out because the map is local and gone by the time a button is tapped.
        Handler handler = it->second;
        button->onClick = [this, handler] { (this->*handler)(); };
      }
    for (const auto& child : n->children()) walk(child.get());
  };
  // Only the tree under the root's direct child "Canvas" is searched; a button placed elsewhere is
  // not bound.
  if (eng::Node* canvas = node()->parent()->FindChild("Canvas")) walk(canvas);
}

void GameIndex::Start() {
  RefreshCoinAmount();
  // True for the launch's first hub visit and cleared at once, so coming back from a game takes
  // the other branch: an interstitial after a delay and no automatic dialog.
  if (UserData::appOpen) {
    UserData::appOpen = false;
    UserData::OnGameOpen();
    // The rate prompt wins: the two never open on one launch.
    if (UserData::ShouldShowVoteOnLaunch()) {
      OpenVoteDialog(LAUNCH_DIALOG_DELAY);
    } else if (UserData::firstLoginToday && IsGuideComplete(GameConfig::GAME_SLIDE_PUZZLE)) {
      // Cleared as the dialog is scheduled, so one login opens it by itself only once.
      UserData::firstLoginToday = false;
      OpenDailyDialog(LAUNCH_DIALOG_DELAY);
    }
  } else {
    eng::Engine::Get().scheduler().After(node(), RETURN_INTERSTITIAL_DELAY, [] {
      // The manager is looked up when the delay ends, not when it starts, so the advert depends on
      // what exists at that moment.
      if (AdsManager* ads = AdsManager::GetInstance()) ads->ShowInterstitial();
    });
  }
  ShowBestResults();
  ShowSwitches();
  if (AdsManager* ads = AdsManager::GetInstance()) ads->ShowBanner();
  RefreshDailyProgress();
}

void GameIndex::ShowBestResults() {
  auto show = [](eng::Text* text, std::string_view gameId) {
    if (text) text->SetText(std::to_string(BestResult(gameId)));
  };
  show(bestOfSlide, GameConfig::GAME_SLIDE_PUZZLE);
  show(bestOf1010, GameConfig::GAME_1010);
  show(bestOfDrop2048, GameConfig::GAME_DROP2048);
  if (bestOfBallSort) {
    // An existing listener is reused, so the label never gets a second one from here. The level
    // goes in as an argument of the text key instead of as finished text, unlike the plain numbers
    // above.
    auto* label = bestOfBallSort->GetBehaviour<LanguageChangeListner>();
    if (!label) label = bestOfBallSort->AddBehaviour<LanguageChangeListner>();
    label->SetKey(TextKeys::LABEL_LV, {BestResult(GameConfig::GAME_BALL_SORT)});
  }
}

void GameIndex::ShowSwitches() {
  eng::Node* root = node()->parent();
  // An off switch is grey with a slate icon, so it reads as off at a glance.
  auto show = [root](const char* button, bool on, std::string_view onIcon,
                     std::string_view offIcon) {
    // FindDescendant may return nullptr; dynamic_cast passes that on, and the test below covers
    // both a missing button and one of another class.
    auto* b = dynamic_cast<ui::KitButton*>(root->FindDescendant(button));
    if (!b) return;
    // Sets the whole look for the style, so the radius has to be put back afterwards.
    b->SetLook(ui::ButtonLook(on ? ui::ButtonStyle::Green : ui::ButtonStyle::Off, b->size()));
    // The round shape of the icon button stays.
    ui::SurfaceLook look = b->look();
    // Half the width turns a square button into a circle: 80 wide gives a radius of 40.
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
  Play(&AudioManager::PlayClick);
  SceneController::GotoGameSlide(true);
}

void GameIndex::OnClickDrop2048() {
  Play(&AudioManager::PlayClick);
  SceneController::GotoGameDrop2048(true);
}

void GameIndex::OnClick1010() {
  Play(&AudioManager::PlayClick);
  SceneController::GotoGame1010(true);
}

void GameIndex::OnPlayBallSort() {
  Play(&AudioManager::PlayClick);
  SceneController::GotoGameBallSort();
}

void GameIndex::OnClickCoinItem() {
  Play(&AudioManager::PlayDialogOpen);
  if (dialogLayer) DialogWatchAd::Create(dialogLayer)->OnShow(this);
}

void GameIndex::OnClickOnlineGift() {
  // A hub without the gift part answers like one whose countdown is still running.
  if (!onlineSec || !onlineSec->IsRewardReady()) {
    Play(&AudioManager::PlayClick);
    ShowMessage(GetLocaleString(TextKeys::TOAST_ONLINE_REWARD_NOT_READY));
    return;
  }
  Play(&AudioManager::PlayDialogOpen);
  // Opening the dialog leaves the gift as it is; the gift part is told of the collection only
  // through OnCollectOnlineGift.
  if (dialogLayer) DialogOnlineReward::Create(dialogLayer)->dialogCb = this;
}

void GameIndex::OnClickDaily() {
  OpenDailyDialog(0.f);
}

void GameIndex::OnClickVote() {
  OpenVoteDialog(0.f);
}

void GameIndex::OnClickOptions() {
  Play(&AudioManager::PlayClick);
  // No callback: closing the options reports nothing to the hub.
  if (dialogLayer)
    DialogOptions::Create(dialogLayer)->SetDialogType(DialogOptions::TYPE_NO_SECTION);
}

void GameIndex::OnClickRank() {
  Play(&AudioManager::PlayClick);
  PlayServiceRank::ShowLeaderBoard();
}

void GameIndex::OnClickSound() {
  UserData::SetSoundEnable(!UserData::IsSoundEnable());
  // After the switch, so the click is heard only when sound is now on.
  Play(&AudioManager::PlayClick);
  ShowSwitches();
}

void GameIndex::OnClickVibrate() {
  UserData::SetVibrateEnable(!UserData::IsVibrateEnable());
  // Tests the setting itself, so after the flip it buzzes only when vibration is now on.
  CommonUtils::VibrateShort();
  ShowSwitches();
}

// A delay of 0 opens the dialog within the call, as a tap expects; the launch passes a delay. The
// dialog gets no callback to the hub.
void GameIndex::OpenVoteDialog(float delay) {
  auto open = [this] {
    Play(&AudioManager::PlayDialogOpen);
    if (dialogLayer) DialogVote::Create(dialogLayer, "VoteDialog");
  };
  if (delay > 0.f)
    eng::Engine::Get().scheduler().After(node(), delay, open);
  else
    open();
}

void GameIndex::OpenDailyDialog(float delay) {
  auto open = [this] {
    Play(&AudioManager::PlayQuestOpen);
    // The hub is set as callback so that the dialog can reach RefreshDailyProgress and the coin
    // methods.
    if (dialogLayer) DialogDailyTask::Create(dialogLayer, "DailyDialog")->dialogCb = this;
  };
  if (delay > 0.f)
    eng::Engine::Get().scheduler().After(node(), delay, open);
  else
    open();
}

// ---- IGameCallback ----

void GameIndex::RefreshCoinAmount() {
  if (coinItem) coinItem->RefreshCoinCount();
}

// With two tasks ready the badge shows "2"; with none it is hidden and its text emptied. The two
// parts are tested separately, as either may be missing from the layout.
void GameIndex::RefreshDailyProgress() {
  const int ready = DailyTaskUtils::GetReadyTaskCount();
  if (roundCorner) roundCorner->SetActive(ready > 0);
  if (questDoneText) questDoneText->SetText(ready > 0 ? std::to_string(ready) : std::string());
}

// The position and the flag are ignored. No coins are added here: the amount goes to the dialog
// along with the hub as its callback.
void GameIndex::GiveCoinBonus(eng::Vec2, int amount, bool) {
  if (dialogLayer) DialogCoinBonus::Create(dialogLayer)->ShowBonus(this, amount, false);
}

eng::Node* GameIndex::GetCoinItem() {
  return coinItem ? coinItem->node() : nullptr;
}

void GameIndex::AddCoinAmount(int amount) {
  // Stored before the refresh so that the display reads the new balance, and outside the test so
  // that the coins count even without a coin display.
  UserData::AddCoin(amount);
  if (coinItem) {
    coinItem->ShowBurst();
    coinItem->RefreshCoinCount();
  }
}

void GameIndex::OnCollectOnlineGift() {
  if (onlineSec) onlineSec->OnGetReward();
}

void GameIndex::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}

// Reads without changing anything. Missing parts give false or 0, so the same five keys are
// written each time.
void GameIndex::WriteState(eng::JsonObject& out) const {
  // The last value counts the children of the dialog layer, so 0 means that no dialog is open
  // there or that the layer was not found.
  out.Add("coins", UserData::GetCoinAmount())
      .Add("giftReady", onlineSec && onlineSec->IsRewardReady())
      .Add("giftTimeLeft", onlineSec ? onlineSec->time2NextReward : 0.f)
      .Add("dailyReady", DailyTaskUtils::GetReadyTaskCount())
      .Add("dialogs", dialogLayer ? static_cast<int>(dialogLayer->ChildCount()) : 0);
}
