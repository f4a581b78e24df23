// The collected shape's popup: its parts and its short life.
#include "games/block/dialog_get_shape_sc.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/shape1010_sc.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// The holder makes the popup's shape large on screen; the shape's own scale animates inside it.
constexpr float kHolderScale = 2.4f;

}  // namespace

DialogGetShapeSc* DialogGetShapeSc::Create(eng::Node* parent) {
  eng::Node* root = eng::Node::New(parent, "GetShapePopup");
  root->SetSize(700, 700);
  auto* burst = eng::Node::New<eng::Image>(root, "Burst", std::string(ui::sprite::kBurst));
  burst->SetSize(760, 760);
  burst->SetColor(eng::Color::Hex(0xFFD34D, 0.7f));
  // Each one-second loop starts from the angle where the last ended, so the burst turns 40 degrees
  // a second and comes full circle in 9 s. Linear easing keeps the joins between loops from
  // showing.
  eng::tw::Rotate(burst, -40.f, 1.f)
      .SetRelative()
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Incremental);
  eng::Text* title = ui::Label(root, "Title", GetLocaleString(TextKeys::TITLE_NEW_SHAPE),
                               ui::text::kTitle, {900, 130}, {0, 300});
  title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_NEW_SHAPE);
  eng::Node* holder = eng::Node::New(root, "ShapeHolder");
  holder->SetSize(300, 300);
  // This multiplies with the shape's own scale, so OnShow can animate from START_SCALE to
  // SHAPE_SCALE without allowing for the popup's size.
  holder->SetScale(kHolderScale);
  auto* popup = root->AddBehaviour<DialogGetShapeSc>();
  popup->shapeHolder = holder;
  return popup;
}

void DialogGetShapeSc::OnShow(int shapeId, int color) {
  if (shapeHolder) {
    shape = Shape1010Sc::Create(shapeHolder, "Shape");
    shape->InitShapeInfo(shapeId, color, 0);
    shape->ShowRotateIcon(false);
    // Set before the tween is made, because the tween grows from the current scale.
    shape->node()->SetScale(START_SCALE);
    eng::tw::Scale(shape->node(), SHAPE_SCALE, GROW_TIME).SetEase(eng::Ease::OutBack);
  }
  // The timer starts even when there is no holder, so a shown popup still goes away. Create starts
  // none, so OnShow has to be called for the popup to end.
  eng::Node* self = node();
  eng::tw::NewSequence()
      .AppendInterval(LIFE_TIME)
      .AppendCallback([self] { self->Destroy(); })
      .SetTarget(self);
}
