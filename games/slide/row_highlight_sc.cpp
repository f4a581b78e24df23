// The row highlight of a crush.
#include "games/slide/row_highlight_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "games/slide/rules/utils_slide.h"

// Builds a hidden glow over one board row and plays it once. Create places the root at the row's
// height and leaves the glow child inactive; ShowEffect then runs the timed sequence and destroys
// the root, so each highlight serves a single crush.
RowHighlightSc* RowHighlightSc::Create(eng::Node* layer, int row) {
  eng::Node* root = eng::Node::New(layer, "RowHighlight");
  root->SetPosition(0.f, UtilsSlide::GetPosY(row));
  root->SetSize(UtilsSlide::GetBoardWidth(), UtilsSlide::BLOCK_HEIGHT);
  auto* glow = eng::Node::New<eng::Image>(root, "enhanceImage");
  glow->SetSize(UtilsSlide::GetBoardWidth() + 30.f, UtilsSlide::BLOCK_HEIGHT + 16.f);
  glow->SetCornerRadius(28.f);
  glow->SetColor(eng::Color::Hex(0xFFF6C8, 0.85f));
  glow->SetActive(false);
  auto* view = root->AddBehaviour<RowHighlightSc>();
  view->enhanceImage = glow;
  view->row = row;
  return view;
}

void RowHighlightSc::ShowEffect(int r, float during) {
  // Only the stored number changes here; the node stays at the height Create gave it.
  row = r;
  eng::Node* self = node();
  eng::Image* glow = enhanceImage;
  eng::tw::NewSequence()
      .AppendInterval(during)
      .AppendCallback([glow] {
        glow->SetActive(true);
        glow->SetScale({1.f, 0.6f});
        // This tween runs beside the sequence and ends within the 0.2 s hold. With a delay of 0.3
        // the glow appears at 0.3, is full size at 0.45, fades from 0.5 and is gone at 0.75.
        eng::tw::Scale(glow, {1.f, 1.f}, 0.15f).SetEase(eng::Ease::OutBack);
      })
      .AppendInterval(0.2f)
      .Append(eng::tw::Fade(glow, 0.f, 0.25f))
      .AppendCallback([self] { self->Destroy(); })
      .SetTarget(self);
}
