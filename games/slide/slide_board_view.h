// SlideBoardView: the blocks on screen and the animation of a resolved turn: falls with their
// landing bounce, crushes (row shake, or lightning with its bolts and blinking frames), row
// highlights with their points, rising rows, the preview strip and the split of a block.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/math.h"
#include "games/slide/rules/slide_turn.h"

class SlideBlockSc;

namespace eng {
class Node;
}

class SlideBoardView {
 public:
  // The timing of a turn's steps, in seconds.
  static constexpr float FALL_WAIT = 0.1f;
  static constexpr float FALL_TIME = 0.1f;
  static constexpr float AFTER_FALL = 0.41f;
  static constexpr float AFTER_NO_FALL = 0.2f;
  static constexpr float AFTER_NO_CRUSH = 0.25f;
  static constexpr float CRUSH_TIME = 0.3f;
  static constexpr float LIGHTNING_CRUSH_TIME = 1.5f;
  static constexpr float AFTER_CRUSH = 0.25f;
  static constexpr float RISE_TIME = 0.2f;
  static constexpr float AFTER_RISE = 0.21f;
  static constexpr float REVIVE_CRUSH_DELAY = 0.1f;
  static constexpr float SPLIT_SHAKE = 1.2f;
  static constexpr float AFTER_SPLIT = 1.f;

  struct Layers {
    eng::Node* blocks = nullptr;
    eng::Node* crush = nullptr;
    eng::Node* rowEffect = nullptr;
    eng::Node* lightningIcon = nullptr;
    eng::Node* effect = nullptr;
    eng::Node* score = nullptr;
    eng::Node* strip = nullptr;
  };
  struct Events {
    // A full row's points show at `at` (board units) once its crush has played.
    std::function<void(eng::Vec2 at, int points)> scored;
    // A block carrying the hammer was crushed.
    std::function<void()> hammerCrushed;
  };

  SlideBoardView(Layers layers, Events events) : layers_(layers), events_(std::move(events)) {}

  // Every block of the board drawn anew, in the board's drawing order.
  void Rebuild(const SlideBoard& board);
  // The block layer's children put in the board's drawing order.
  void SyncOrder(const SlideBoard& board);
  SlideBlockSc* View(int id) const;
  void Clear();

  // Plays the plan's steps in turn, the first `delay` after now, and reports its outcome once
  // the last step's follow-up time has passed.
  void Play(const TurnPlan& plan, float delay, std::function<void(TurnOutcome)> done);
  // A row rising without falls (the tutorial's scripted rows): everything up one row, the new
  // blocks in from below.
  void Rise(const std::vector<SlideBlock>& risen);
  // The preview strip shows the row.
  void ShowNextRow(const std::vector<NextBlockInfo>& row);
  // The broken block blinks and shakes, then its single cells appear and shine; `done` runs then.
  void Split(int brokenId, const std::vector<SlideBlock>& cells, std::function<void()> done);

  // The centre of a block on the board.
  static eng::Vec2 CentreOf(const SlideBlock& block);

 private:
  void PlayStep(std::shared_ptr<const TurnPlan> plan, size_t index,
                std::shared_ptr<std::function<void(TurnOutcome)>> done);
  // The step's animation; returns the time until the next step.
  float Animate(const TurnStep& step, const TurnStep* next);
  void AnimateFalls(const std::vector<SlideFall>& falls);
  float AnimateCrush(const TurnStep& step);
  SlideBlockSc* Create(const SlideBlock& block);
  void ShowRowEffect(int row, float during, int points);

  Layers layers_;
  Events events_;
  std::map<int, SlideBlockSc*> views_;
};
