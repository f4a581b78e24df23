// A collection item.
#include "games/drop/drop_collection.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/number_drop.h"

// Builds a collection item, a block beside a count label, and fills it for one power. Create wires
// numberBlock and countText, which SetPower's delayed callback uses without a check.
DropCollection* DropCollection::Create(eng::Node* parent) {
  ui::Surface* item = ui::Panel(parent, "DropCollection", {ITEM_WIDTH, 200}, ui::PanelStyle::Inset);
  NumberDrop* block = NumberDrop::Create(item, "numberBlock");
  block->node()->SetPosition(-100, 0);
  block->node()->SetScale(BLOCK_SCALE);
  eng::Text* count =
      ui::Label(item, "countText", "", {64.f, true, ui::color::kInk}, {200, 100}, {100, 0});
  auto* collection = item->AddBehaviour<DropCollection>();
  collection->numberBlock = block;
  collection->countText = count;
  return collection;
}

void DropCollection::SetPower(int p) {
  power = p;
  // The callback reads the member, not the argument, so after two calls in one frame the last
  // power is shown.
  eng::Engine::Get().scheduler().EndOfFrame(node(), [this] {
    numberBlock->InitBlock(power, 1, 1, BlockStatus::ON_BOARD);
    const auto& stats = DataDrop2048Utils::GetAllBlockStats();
    const auto it = stats.find(power);
    // A power without an entry shows a count of 0 in the danger colour.
    const bool made = it != stats.end();
    countText->SetText("\xC3\x97" + std::to_string(made ? it->second : 0));
    countText->SetColor(made ? ui::color::kInk : ui::color::kDanger);
  });
}
