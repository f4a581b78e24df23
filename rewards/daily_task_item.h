// DailyTaskItem: one row of the daily-task dialog: the task, its reward and progress, and the
// collect or watch-advert button and the row's rewarded offer.
#pragma once

#include "app/daily_task_utils.h"
#include "engine/behaviour.h"
#include "rewards/rewarded_offer.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace ui {
class KitButton;
class Surface;
}  // namespace ui

class DialogDailyTask;

class DailyTaskItem : public eng::Behaviour {
 public:
  static constexpr float ROW_WIDTH = 860.f;
  static constexpr float ROW_HEIGHT = 230.f;

  DailyTaskInfo taskInfo;
  DialogDailyTask* dailyDialog = nullptr;
  eng::Text* taskDesc = nullptr;
  eng::Text* rewardAmount = nullptr;
  eng::Text* progressText = nullptr;
  // The bar's fill, filled from 0 to 1.
  eng::Image* progressBar = nullptr;
  ui::KitButton* btnGet = nullptr;
  ui::KitButton* btnWatch = nullptr;
  eng::Image* tick = nullptr;

  // The row template: builds a row as the last child of list.
  static DailyTaskItem* Create(eng::Node* list);

  void SetDialog(DialogDailyTask* dialog) { dailyDialog = dialog; }
  // Shows the task: its description, "+" reward, and the look of its status. The row is named
  // "DailyTask_" + tid.
  void SetTid(int32_t tid);
  void RefreshStatus();
  bool IsReady() const;

  void OnClickGet();
  void OnClickWatch();
  // The advert was watched: the task counts it.
  void OnAdComplete();

  // The collect and watch buttons' shine sweeps begin.
  void Start() override;
  void OnDestroy() override;

 private:
  ui::Surface* panel() const;

  RewardedOffer offer_;
};
