// The quest announcement's parts and its slide.
#include "games/block/quest1010_complete.h"

#include <string>

#include "app/layout_utils.h"
#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/quest1010_utils.h"
#include "games/block/shape1010_sc.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"
#include "shell/game_screen.h"

namespace {

// Builds a card with two turning bursts, a shape and a text, and runs it through one timed slide.
// Create leaves the text and the shape empty; OnShow fills them for a group, puts the card above
// the top edge and starts the sequence. The last step destroys the popup's own node, after 0.5 s
// in, 2 s of rest and 0.5 s out.
constexpr eng::Vec2 kQuest1010CompletePanel{920.f, 250.f};
constexpr float kShapeX = -330.f;

}  // namespace

Quest1010Complete* Quest1010Complete::Create(eng::Node* parent) {
  eng::Node* root = eng::Node::New(parent, NODE_NAME);
  root->SetStretch(true);
  ui::Surface* panel = ui::Panel(root, "Panel", kQuest1010CompletePanel, ui::PanelStyle::Card);
  auto burst = [panel](const char* name, float degrees, float alpha) {
    auto* b = eng::Node::New<eng::Image>(panel, name, std::string(ui::sprite::kBurst));
    b->SetSize(300, 300);
    b->SetPosition(kShapeX, 0);
    b->SetColor(eng::Color::Hex(0xFFC928, alpha));
    // Each one-second loop goes on from where the last one ended: -40, -80, -120 degrees, with no
    // jump back.
    eng::tw::Rotate(b, degrees, 1.f)
        .SetRelative()
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Incremental);
  };
  burst("Burst1", -40.f, 0.7f);
  burst("Burst2", 23.f, 0.45f);
  eng::Node* holder = eng::Node::New(panel, "ShapeHolder");
  holder->SetSize(220, 220);
  holder->SetPosition(kShapeX, 0);
  eng::Text* title = ui::Label(panel, "Title", GetLocaleString(TextKeys::TITLE_QUEST_COMPLETE),
                               {60.f, true, ui::color::kTitleBar}, {560, 90}, {90, 45});
  title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_QUEST_COMPLETE);
  eng::Text* desc = ui::Label(panel, "descText", "", ui::text::kBodyBold, {560, 80}, {90, -45});

  auto* popup = root->AddBehaviour<Quest1010Complete>();
  popup->panel = panel;
  popup->descText = desc;
  popup->shapeHolder = holder;
  return popup;
}

void Quest1010Complete::OnShow(int gid) {
  const UnlockCondition cond = Shape1010Utils::GetUnlockCondition(gid);
  if (descText) descText->SetText(Quest1010Utils::GetQuestDesc(cond));
  if (shapeHolder) {
    const Shape1010Info first = Shape1010Utils::GetFirstShapeOfGroup(gid);
    // Each call makes a new shape and ends in the node's destruction, so a popup serves one
    // OnShow.
    shape = Shape1010Sc::Create(shapeHolder, "Shape");
    shape->InitShapeInfo(first.shapeID, Quest1010Rules::GetQuestShapeColor(gid), 0);
    shape->ShowRotateIcon(false);
    shape->node()->SetScale(SHAPE_SCALE);
  }
  if (!panel) return;
  // Positions count from the canvas centre, so half the height is the top edge. At a height of
  // 1920 the card starts at 1160, rests at 760 and leaves to 1160.
  const float top = LayoutUtils::RealHeight() * 0.5f;
  panel->SetPosition(0.f, top + FROM_ABOVE);
  sound::Play(&AudioManager::PlayComplete);
  eng::Node* self = node();
  eng::tw::NewSequence()
      .Append(eng::tw::MoveY(panel, top - FROM_ABOVE, SLIDE_TIME).SetEase(eng::Ease::OutBack))
      .AppendInterval(STAY_TIME)
      .Append(eng::tw::MoveY(panel, top + FROM_ABOVE, SLIDE_TIME))
      .AppendCallback([self] { self->Destroy(); })
      .SetTarget(self);
}
