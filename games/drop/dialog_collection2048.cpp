// The collection: its layout, filled from the all-time statistics, sliding in from the left.
#include "games/drop/dialog_collection2048.h"

#include <algorithm>
#include <string>

#include "app/layout_utils.h"
#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/drop_collection.h"
#include "games/drop/rules/number_stats2048.h"
#include "rewards/dialog_common.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Shows the merge statistics as a grid of two columns, highest number first, in a panel sized to
// the number of lines. Create reads the statistics for the layout, places one DropCollection per
// power, connects the close button and starts the slide from the left. OnClose passes the owner's
// callback to the shared closing helper.
constexpr float kPanelWidth = 960.f;
constexpr float kFrameHeight = 300.f;

}  // namespace

DialogCollection2048* DialogCollection2048::Create(eng::Node* dialogLayer, const char* name,
                                                   std::function<void()> onClosed) {
  const int top =
      NumberStats2048Utils::GetCollectionTopPower(DataDrop2048Utils::GetAllBlockStats());
  const int lines = NumberStats2048Utils::GetCollectionLines(top);
  const float layerHeight = static_cast<float>(lines) * LINE_HEIGHT;
  // The panel grows with the collection, up to what the canvas holds; the numbers shrink to fit.
  const float maxHeight = LayoutUtils::RealHeight() - 360.f;
  const float panelHeight = std::min(layerHeight + kFrameHeight, maxHeight);
  ui::DialogParts frame = ui::DialogFrame(
      dialogLayer, name, {kPanelWidth, panelHeight},
      {.title = GetLocaleString(TextKeys::TITLE_COLLECTION), .closeHandler = "OnClose"});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_COLLECTION);

  eng::Node* layer = eng::Node::New(frame.panel, "mCollectionLayer");
  layer->SetSize(LAYER_WIDTH, layerHeight);
  layer->SetPosition(0, -60);
  // The numbers shrink only when the height was capped. Five lines need 1100 + 300 = 1400; with a
  // cap of 1200 the scale is 900 / 1100, about 0.82.
  layer->SetScale(std::min(1.f, (panelHeight - kFrameHeight) / layerHeight));
  // The loop ends at power 2, the number 4. Even i goes to the left column and odd i to the right.
  for (int p = top, i = 0; p >= 2; --p, ++i) {
    DropCollection* item = DropCollection::Create(layer);
    const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (DropCollection::ITEM_WIDTH + 20.f);
    // Positions count from the layer's middle, and i / 2 is the row. Three lines make a height of
    // 660, with rows at 220, 0 and -220.
    const float y = layerHeight / 2.f - (static_cast<float>(i / 2) + 0.5f) * LINE_HEIGHT;
    item->node()->SetPosition(x, y);
    item->SetPower(p);
  }

  auto* dialog = frame.root->AddBehaviour<DialogCollection2048>();
  dialog->dialogTransform = frame.panel;
  dialog->mCollectionLayer = layer;
  dialog->onClosed = std::move(onClosed);
  frame.close->onClick = [dialog] { dialog->OnClose(); };

  eng::Node* panel = frame.panel;
  // Half the canvas plus half the panel puts it just out of sight: at a width of 1080, x is -540 -
  // 480 = -1020 and the right edge is at -540.
  panel->SetPosition(-LayoutUtils::RealWidth() / 2.f - kPanelWidth / 2.f, 0.f);
  eng::Engine::Get().scheduler().EndOfFrame(panel, [panel] {
    // Unscaled time lets the slide run even while the game's time scale is 0.
    eng::tw::MoveX(panel, 0.f, SLIDE_TIME)
        .SetEase(eng::Ease::OutBack)
        .SetUnscaledTime()
        .SetTarget(panel);
  });
  return dialog;
}

void DialogCollection2048::OnClose() {
  sound::Play(&AudioManager::PlayClick);
  // The member goes away with the dialog, so a local copy is handed on.
  std::function<void()> closed = onClosed;
  DialogCommon::DetachAndDestroy(node(), closed);
}
