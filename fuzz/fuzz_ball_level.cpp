// Fuzz target: a ball sort level string, its certificate and the checks run on what they give.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/sort_level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A level string and a move list may share one input: "<level>\n<moves>".
  const size_t cut = text.find('\n');
  const std::string_view levelText = text.substr(0, cut);
  SortLevelInfo level(1, levelText);
  if (level.Check().empty()) {
    level.FillEmpty();
    for (int b = 0; b < level.bottleCount; ++b) level.Bottle(b);
    if (cut != std::string_view::npos) {
      if (auto moves = BallCertificate::Decode(text.substr(cut + 1)))
        BallCertificate::Check(level, *moves);
    }
  }
  UtilsBall::ParseLevel(text);
  return 0;
}
