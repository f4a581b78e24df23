// The rate dialog's node tree in the kit's look: five stars, the plea and the rate button.
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_vote.h"
#include "rewards/localised_text.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"

namespace {

// Builds the rate card from the top down, as stars, text and button, all placed from the panel's
// centre. The words come through text keys, and the DialogVote behaviour on the root receives the
// panel, the button and both clicks.
constexpr eng::Vec2 kVotePanel{860.f, 760.f};

}  // namespace

DialogVote* DialogVote::Create(eng::Node* dialogLayer, std::string name) {
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, std::move(name), kVotePanel,
                                          {.title = " ", .rest = DialogCommon::REST_VOTE});
  localised::Follow(frame.title, TextKeys::TITLE_RATE_US);

  // Five stars in a gentle arch, the middle one largest.
  struct Star {
    float x, y, size, tilt;
  };
  // Mirrored about x 0, with opposite tilts on the two sides. The middle star's box starts at -78
  // and its neighbour's ends at -69, so they already overlap by 9; larger sizes need wider
  // spacing.
  const Star stars[] = {{-260.f, 178.f, 112.f, 14.f},
                        {-135.f, 200.f, 132.f, 7.f},
                        {0.f, 212.f, 156.f, 0.f},
                        {135.f, 200.f, 132.f, -7.f},
                        {260.f, 178.f, 112.f, -14.f}};
  for (const Star& s : stars) {
    auto* star = eng::Node::New<eng::Image>(frame.panel, "Star", std::string(ui::sprite::kRate));
    star->SetSize(s.size, s.size);
    star->SetPreserveAspect(true);
    star->SetPosition(s.x, s.y);
    star->SetRotation(s.tilt);
  }
  // Covers y -45 to 105, between the outer stars' boxes, which end at 122, and the button, which
  // starts at -120.
  eng::Text* desc =
      ui::Label(frame.panel, "RateDesc", "", ui::text::kBody, {700.f, 150.f}, {0.f, 30.f});
  desc->SetWrap(true);
  localised::Follow(desc, TextKeys::RATE_DESC);

  ui::KitButton* vote =
      ui::Button(frame.panel, "btnVote", "OnClickVote", " ", ui::ButtonStyle::Primary,
                 {600.f, 160.f}, {.shine = true}, {0.f, -200.f});
  localised::Follow(vote->label(), TextKeys::BTN_RATE);

  auto* dialog = frame.root->AddBehaviour<DialogVote>();
  dialog->dialogTransform = frame.panel;
  // Start and OnClickClose run and stop the shine on this button.
  dialog->btnVote = vote;
  vote->onClick = [dialog] { dialog->OnClickVote(); };
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  return dialog;
}
