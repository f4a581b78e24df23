// Font faces per language found with fontconfig, opened with SDL_ttf at exact pixel sizes.
#pragma once

#include <SDL_ttf.h>

#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// One font file (and face index inside a collection) with how it is shaped.
struct FontFace {
  std::string file;
  int index = 0;
  bool syntheticBold = false;  // no bold file was found: SDL_ttf emboldens the regular one
  bool rtl = false;            // Arabic: shaped right to left with the Arabic script
  bool bold = false;
};

// How far a face's letters reach above and below the baseline, in pixels at one size.
struct InkExtent {
  int above = 0;
  int below = 0;
};

// The file for a fontconfig pattern ("sans-serif:lang=ja", "Noto Sans Arabic,sans-serif:lang=ar")
// and weight: found with fontconfig on the desktop, among the bundled fonts in a browser.
std::optional<FontFace> LookUpFontFile(const std::string& pattern, bool bold);

// The process-wide font library. The current language picks the primary face; Latin, Arabic and
// CJK faces serve the runs the primary face cannot show (SDL_ttf has no fallback of its own).
class Fonts {
 public:
  static Fonts& Get();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The language code of the shown texts ("en", "ja", "zh-cn", "ar", ...); every text redraws.
  static void SetLanguage(std::string_view code);
  static const std::string& Language();
  // Lower case with '-' ("zh_CN" -> "zh-cn"); bare "zh" and the script forms map to zh-cn/zh-tw.
  static std::string NormalizeLanguage(std::string_view code);

  // nullptr when no usable face exists on this machine (logged once).
  const FontFace* Primary(std::string_view language, bool bold);
  const FontFace* Latin(bool bold);
  const FontFace* Arabic(bool bold);
  // The language's CJK face, or the Japanese one for non-CJK languages.
  const FontFace* Cjk(std::string_view language, bool bold);

  // The face opened at px pixels (the em size). The pointer stays valid, but a later call for the
  // same face at another size resizes it: finish measuring or rendering before switching sizes.
  TTF_Font* At(const FontFace* face, int px);
  // Whether the face has a glyph for the code point (independent of size).
  bool Provides(const FontFace* face, char32_t c);

  // The Arabic face's letters are small for its em: it is drawn larger, so that the height of its
  // letters' bodies matches the Latin face's x-height at the same size. 1 for every other face.
  float Scale(const FontFace* face);
  // The pixel size the face is opened at for a text of em size px.
  int PixelsFor(const FontFace* face, int px);
  // The reach of the face's letters (without stacked marks) at em size px, its scale applied.
  InkExtent Ink(const FontFace* face, int px);

 private:
  Fonts();
  ~Fonts();
  // Looks the pattern up once per key; equal files share one face.
  const FontFace* Resolve(const std::string& key, const std::string& pattern, bool bold, bool rtl);

  struct Open {
    TTF_Font* font = nullptr;
    int px = 0;
    bool failed = false;
    std::unordered_map<char32_t, bool> provided;
    float scale = 0.f;                     // 0: not measured yet
    float inkAbove = 0.f, inkBelow = 0.f;  // per pixel of em, at scale 1
  };
  // Measures scale and ink of an Arabic face once.
  void Measure(const FontFace* face, Open& o);
  std::list<FontFace> faces_;                     // stable addresses
  std::map<std::string, const FontFace*> byKey_;  // nullptr: nothing found
  std::map<const FontFace*, Open> open_;
};

}  // namespace eng
