// Fuzz target: every stored text form of the player's data (boards, trays, next rows, statistics,
// level lists, login days), read back through the game's own store. The first byte picks the key,
// the rest is its stored text.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "games/ballsort/data_ball_utils.h"
#include "games/block/data1010_utils.h"
#include "games/dice/data_merged_utils.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/rules/drop_board.h"
#include "games/slide/data_slide_utils.h"

namespace {

// Pairs each stored key with the code that reads it back, and runs one pair per input.
// LLVMFuzzerTestOneInput picks a StoredForm from the table in Forms, writes the remaining bytes
// under its key in the engine's prefs, calls its reader and deletes the key. The readers take no
// arguments and their results are dropped, so the text reaches them through the prefs.
struct StoredForm {
  std::string key;
  std::function<void()> read;
};

// Returns the midpoint instead of a varying draw, so the same input gives the same value: for 1
// and 4 it is 1 + 3 / 2 = 2.
int FixedDraw(int min, int max) {
  return min + (max - min) / 2;
}

const std::vector<StoredForm>& Forms() {
  static const std::vector<StoredForm> forms = {
      {Data1010Utils::KEY_1010_BOARD, [] { Data1010Utils::GetBoard(); }},
      {Data1010Utils::KEY_1010_SHAPE, [] { Data1010Utils::GetTray(); }},
      {Data1010Utils::KEY_1010_UNLOCKED_SHAPES,
       [] {
         // One process runs many inputs, so the statics are reset before InitUserData; in the
         // other order the reset would follow the read.
         Data1010Utils::ResetStatics();
         Data1010Utils::InitUserData();
       }},
      {Data1010Utils::KEY_QUEST_NOTIFIED,
       [] {
         Data1010Utils::ResetStatics();
         Data1010Utils::InitUserData();
         Data1010Utils::IsQuestNotified(3);
       }},
      {DataDrop2048Utils::Key(DataDrop2048Utils::KEY_BOARD),
       [] { DropBoard::FromStoredList(DataDrop2048Utils::GetBoardInfo()); }},
      {DataDrop2048Utils::Key(DataDrop2048Utils::KEY_NEXT_INFO),
       [] { DataDrop2048Utils::GetNextInfo(); }},
      {DataDrop2048Utils::KEY_BLOCK_STATS_GAME,
       [] { DataDrop2048Utils::GetBlockStatsOfSavedGame(); }},
      {DataDrop2048Utils::KEY_BLOCK_STATS_ALL,
       [] {
         DataDrop2048Utils::ResetStatics();
         DataDrop2048Utils::InitUserData();
         DataDrop2048Utils::GetNumberMergeCount(5);
       }},
      {DataDrop2048Utils::KEY_SHOW_NEXT_BUFF, [] { DataDrop2048Utils::HasShowNextBuff(); }},
      {DataMergedUtils::KEY_BOARD, [] { DataMergedUtils::GetBoard(); }},
      {DataMergedUtils::KEY_NEXT_INFO, [] { DataMergedUtils::GetTray(); }},
      {DataSlideUtils::Key(DataSlideUtils::KEY_BOARD), [] { DataSlideUtils::GetBoard(); }},
      {DataSlideUtils::Key(DataSlideUtils::KEY_NEXT_INFO),
       [] { DataSlideUtils::GetNextInfo(FixedDraw); }},
      {DataBallUtils::KEY_LEVEL_COMPLETE,
       [] {
         DataBallUtils::ResetStatics();
         DataBallUtils::InitUserData();
       }},
      {DataBallUtils::KEY_LEVEL_ADDBOTTLE,
       [] {
         DataBallUtils::ResetStatics();
         DataBallUtils::InitUserData();
         DataBallUtils::GetExtraBottle(7);
       }},
      {UserData::KEY_LOGIN_DAYS,
       [] {
         UserData::ResetStatics();
         UserData::InitUserData();
       }},
  };
  return forms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  eng::log::SetVerbose(false);
  // The table has 16 forms, so byte 18 picks index 2, the unlocked shapes; the modulo keeps every
  // byte value in range.
  const StoredForm& form = Forms()[data[0] % Forms().size()];
  auto& prefs = eng::Engine::Get().prefs();
  // A one-byte input stores an empty text; passing the length keeps zero bytes inside the text.
  prefs.SetString(form.key, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  form.read();
  // The prefs outlive this call, so the key is removed to keep this text from reaching the next
  // input.
  prefs.DeleteKey(form.key);
  return 0;
}
