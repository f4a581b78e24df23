// SlideGuideFlow: the sliding puzzle's scripted tutorial: each step's rows rise, its text and the
// looping cursor show which block to slide where, the slide is accepted only to that column, and
// the last step's words fade before the tutorial ends.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "games/slide/rules/guide_slide_utils.h"
#include "rewards/tutorial_hand.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class SlideGuideFlow {
 public:
  // The scripted rows rise this far apart.
  static constexpr float ROW_INTERVAL = 0.4f;
  static constexpr float ROW_RISE_TIME = 0.2f;
  // After a step's board has settled, the next step shows.
  static constexpr float NEXT_STEP_DELAY = 0.5f;
  // The final words stay, then fade, before the tutorial ends.
  static constexpr float FINAL_HOLD = 2.f;
  static constexpr float FINAL_FADE = 0.5f;
  // The cursor's loop: from the block to move to its destination.
  static constexpr HandGlide CURSOR_GLIDE{
      .fadeIn = 0.1f, .wait = 0.3f, .move = 0.5f, .hold = 0.2f, .fadeOut = 0.2f};
  static constexpr int CURSOR_TWEEN_ID = 7401;

  struct Parts {
    eng::Node* panel = nullptr;  // "GuidePanel"
    eng::Node* textBg = nullptr;
    eng::Text* title = nullptr;
    eng::Text* desc = nullptr;
    eng::Node* cursor = nullptr;
  };
  struct Events {
    // A scripted row rises; `following` is what the preview strip shows next (empty: a
    // generated row).
    std::function<void(const std::vector<NextBlockInfo>& row,
                       const std::vector<NextBlockInfo>& following)>
        rowRises;
    // The step waits for the player's slide of the block at `from`, which is `width` wide.
    std::function<void(SlideCell from, int destCol)> stepShown;
    std::function<void()> inputOff;
    // The final words have faded.
    std::function<void()> finished;
  };

  SlideGuideFlow(Parts parts, Events events)
      : parts_(parts), events_(std::move(events)), hand_(parts.cursor, CURSOR_TWEEN_ID) {}

  // Step 0 with a fresh copy of the scripted rows.
  void Start();
  int guideStep() const { return guideStep_; }
  const GuideInfoSlide& currentGuideInfo() const {
    return GuideSlideUtils::GetGuideInfo(guideStep_);
  }
  // The tutorial's block to move is the one whose first cell is (row, col).
  bool IsGuideBlock(int row, int col) const;
  // The column a slide may settle in.
  int DestCol() const { return currentGuideInfo().blockDest.col; }
  // The player's slide settled in the destination: the cursor stops, the panel goes.
  void OnBlockMoved();
  // The step's falls and crushes are over.
  void OnGuideStepComplete(float delay = NEXT_STEP_DELAY);

 private:
  void ShowNextGuide();
  void ShowPanel();

  Parts parts_;
  Events events_;
  TutorialHand hand_;
  int guideStep_ = 0;
  std::vector<std::vector<int>> rowsToSpawn_;
};
