// The first-shape dialog's node tree: the new shape over a burst of stars, and the collect button.
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "games/block/dialog_first_shape_sc.h"
#include "rewards/dialog_common.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// Builds the dialog from back to front inside the frame's panel: burst, stars, an empty shape
// holder, then the collect button. The behaviour is added to the frame's root and given the nodes
// it needs. OnShow later puts the shape into the holder and starts the stars, so those pointers
// must be set before Create returns.
constexpr eng::Vec2 kFirstShapePanel{820.f, 860.f};

}  // namespace

DialogFirstShapeSc* DialogFirstShapeSc::Create(eng::Node* dialogLayer) {
  ui::DialogParts frame = ui::DialogFrame(
      dialogLayer, NODE_NAME, kFirstShapePanel,
      {.title = GetLocaleString(TextKeys::TITLE_NEW_SHAPE), .closeButton = false, .rest = REST});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_NEW_SHAPE);

  auto* burst = eng::Node::New<eng::Image>(frame.panel, "Burst", std::string(ui::sprite::kBurst));
  burst->SetSize(560, 560);
  burst->SetColor(eng::Color::Hex(0xFFD34D, 0.45f));
  // The burst, the stars and the shape all use SHAPE_AT. The shape applies it inside the holder,
  // so moving the holder would pull it off the burst's centre.
  burst->SetPosition(DialogFirstShapeSc::SHAPE_AT);

  eng::ParticleSettings s;
  s.sprite = "Images/block/star";
  s.burst = 6;
  s.rate = 7.f;
  s.lifetimeMin = 0.8f;
  s.lifetimeMax = 1.4f;
  s.speedMin = 60.f;
  s.speedMax = 160.f;
  s.gravity = {0.f, 0.f};
  s.emitArea = {420.f, 300.f};
  s.sizeStart = 30.f;
  s.sizeEnd = 60.f;
  s.colorStart = eng::Color::White();
  // Same white as the start with alpha 0, so a star fades without changing tint while it grows
  // from 30 to 60.
  s.colorEnd = {1.f, 1.f, 1.f, 0.f};
  auto* stars = eng::Node::New<eng::ParticleEffect>(frame.panel, "Stars", s);
  stars->SetSize(10, 10);
  stars->SetPosition(DialogFirstShapeSc::SHAPE_AT);

  eng::Node* holder = eng::Node::New(frame.panel, "ShapeHolder");
  holder->SetSize(500, 420);

  // The label starts as a blank; the listener below carries its text key.
  ui::KitButton* collect = ui::Button(frame.panel, "BtnCollect", "OnClickCollect", " ",
                                      ui::ButtonStyle::Green, {420, 150}, {}, {0, -300});
  collect->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_COLLECT);

  auto* dialog = frame.root->AddBehaviour<DialogFirstShapeSc>();
  dialog->dialogTransform = frame.panel;
  dialog->shapeHolder = holder;
  dialog->stars = stars;
  collect->onClick = [dialog] { dialog->OnClickCollect(); };
  DialogCommon::PlayEntrance(frame.root, frame.panel, REST);
  return dialog;
}
