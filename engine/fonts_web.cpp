// Font lookup in a browser: no fontconfig there, so the page bundles the faces the desktop would
// find, with a table of which pattern found which file (made when the page is built).
#ifdef __EMSCRIPTEN__

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/fonts.h"
#include "engine/log.h"

namespace eng {

namespace {

constexpr const char* kFontDir = "/fonts/";
// Asked for a pattern the table lacks, fontconfig would still match a default face: this one.
constexpr const char* kDefaultPattern = "sans-serif:lang=en";

// (pattern, bold) -> face; each line of the table: pattern, "regular" or "bold", file, face
// index, and 1 when the bold is synthetic, separated by tabs.
using Table = std::map<std::pair<std::string, bool>, FontFace>;

Table ReadTable() {
  Table table;
  std::ifstream in(std::string(kFontDir) + "fonts.txt");
  if (!in) log::Warn(std::string("no font table in ") + kFontDir);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string pattern, weight, file, index, synthetic;
    if (!std::getline(fields, pattern, '\t') || !std::getline(fields, weight, '\t') ||
        !std::getline(fields, file, '\t') || !std::getline(fields, index, '\t') ||
        !std::getline(fields, synthetic, '\t'))
      continue;
    FontFace face;
    face.file = kFontDir + file;
    face.index = std::atoi(index.c_str());
    face.syntheticBold = synthetic == "1";
    table[{pattern, weight == "bold"}] = std::move(face);
  }
  return table;
}

}  // namespace

std::optional<FontFace> LookUpFontFile(const std::string& pattern, bool bold) {
  static const Table table = ReadTable();
  for (const std::string& p : {pattern, std::string(kDefaultPattern)}) {
    if (auto it = table.find({p, bold}); it != table.end()) return it->second;
    if (auto it = table.find({p, false}); bold && it != table.end()) {
      FontFace face = it->second;
      face.syntheticBold = true;
      return face;
    }
  }
  return std::nullopt;
}

}  // namespace eng

#endif
