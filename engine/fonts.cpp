// Font lookup with fontconfig and the open SDL_ttf faces.
#include "engine/fonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>

#include "engine/direction.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"

namespace eng {

namespace {

// Kept outside the library so a test reset does not have to open it.
std::string& CurrentLanguage() {
  static std::string language = "en";
  return language;
}

[[maybe_unused]] const bool kFontsResetRegistered = [] {
  // Only the language is restored here; the reading direction has its own reset hook in
  // direction.cpp.
  Engine::Get().AddResetHook([] { CurrentLanguage() = "en"; });
  return true;
}();

bool IsCjkLanguage(std::string_view lang) {
  return lang == "ja" || lang == "ko" || lang == "zh-cn" || lang == "zh-tw";
}

}  // namespace

#ifndef __EMSCRIPTEN__
std::optional<FontFace> LookUpFontFile(const std::string& pattern, bool bold) {
  std::optional<FontFace> found;
  // For bold, "sans-serif:lang=ja" becomes "sans-serif:lang=ja:weight=bold".
  std::string full = pattern + (bold ? ":weight=bold" : "");
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(full.c_str()));
  if (!pat) return found;
  // Fontconfig needs both substitutions, the configuration's rules and then the defaults, before
  // FcFontMatch can choose properly.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FontFace face;
    // The string belongs to match, so it is copied into the face before match is destroyed below.
    face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // Fontconfig returns the nearest font, which may not be bold even when bold was asked for. A
    // match lighter than demibold is then emboldened by SDL_ttf; demibold and heavier count as
    // bold enough.
    face.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    found = std::move(face);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  return found;
}
#endif

Fonts& Fonts::Get() {
  static Fonts fonts;
  return fonts;
}

Fonts::Fonts() {
  if (!TTF_WasInit() && TTF_Init() != 0) log::Error(std::string("TTF_Init: ") + TTF_GetError());
#ifndef __EMSCRIPTEN__
  FcInit();
#endif
}

Fonts::~Fonts() {
  for (auto& [face, open] : open_)
    if (open.font) TTF_CloseFont(open.font);
#ifndef __EMSCRIPTEN__
  // FcInit's configuration lives until it is released; nothing looks fonts up after this.
  FcFini();
#endif
}

void Fonts::SetLanguage(std::string_view code) {
  std::string lang = NormalizeLanguage(code);
  // A code that is empty or only spaces keeps the current language, and setting the same language
  // again causes no redraw.
  if (lang.empty() || lang == CurrentLanguage()) return;
  // Has to come before the next line, which moves lang away.
  SetRightToLeft(IsRtlLanguage(lang));
  CurrentLanguage() = std::move(lang);
  Node::TouchAll();
}

const std::string& Fonts::Language() {
  return CurrentLanguage();
}

std::string Fonts::NormalizeLanguage(std::string_view code) {
  std::string lang;
  // Spaces are dropped, letters lowered and underscores turned into dashes before the aliases are
  // compared, so " zh_HK" becomes "zh-hk" and then "zh-tw".
  for (char ch : code) {
    if (std::isspace(static_cast<unsigned char>(ch))) continue;
    lang += ch == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  if (lang == "zh" || lang == "zh-hans" || lang == "zh-sg") return "zh-cn";
  if (lang == "zh-hant" || lang == "zh-hk" || lang == "zh-mo") return "zh-tw";
  return lang;
}

const FontFace* Fonts::Resolve(const std::string& key, const std::string& pattern, bool bold,
                               bool rtl) {
  // A stored nullptr counts as a hit too, so a pattern that found nothing is not looked up again.
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  const FontFace* found = nullptr;
  if (std::optional<FontFace> face = LookUpFontFile(pattern, bold)) {
    face->rtl = rtl;
    // Holds the weight asked for, not the one matched; Measure uses it to pick the Latin face of
    // the same weight.
    face->bold = bold;
    // Different keys often lead to the same file. Sharing the face lets them share one entry in
    // open_, and so one open font and one glyph cache. The flags are compared as well because they
    // change how the face is styled, shaped and scaled.
    auto same = std::find_if(faces_.begin(), faces_.end(), [&](const FontFace& f) {
      return f.file == face->file && f.index == face->index &&
             f.syntheticBold == face->syntheticBold && f.rtl == face->rtl && f.bold == face->bold;
    });
    if (same == faces_.end()) {
      faces_.push_back(std::move(*face));
      found = &faces_.back();
    } else {
      found = &*same;
    }
  }
  if (!found)
    log::WarnOnce("font:" + key, "no font found for " + pattern + (bold ? " (bold)" : ""));
  byKey_[key] = found;
  return found;
}

const FontFace* Fonts::Primary(std::string_view language, bool bold) {
  std::string lang = NormalizeLanguage(language.empty() ? Language() : language);
  if (lang == "ar") return Arabic(bold);
  if (lang.empty()) lang = "en";
  return Resolve("lang:" + lang + (bold ? ":b" : ""), "sans-serif:lang=" + lang, bold, false);
}

const FontFace* Fonts::Latin(bool bold) {
  return Resolve(bold ? "latin:b" : "latin", "sans-serif:lang=en", bold, false);
}

const FontFace* Fonts::Arabic(bool bold) {
  // The default match for Arabic is DejaVu, whose Arabic is poor; ask for Noto first.
  return Resolve(bold ? "arabic:b" : "arabic", "Noto Sans Arabic,sans-serif:lang=ar", bold, true);
}

const FontFace* Fonts::Cjk(std::string_view language, bool bold) {
  std::string lang = NormalizeLanguage(language.empty() ? Language() : language);
  if (!IsCjkLanguage(lang)) lang = "ja";
  return Primary(lang, bold);
}

TTF_Font* Fonts::At(const FontFace* face, int px) {
  if (!face) return nullptr;
  // Clamping before the comparison with o.px means that sizes beyond the limits do not resize the
  // font again on each call.
  px = std::clamp(px, 1, 2048);
  Open& o = open_[face];
  if (o.failed) return nullptr;
  if (!o.font) {
    o.font = TTF_OpenFontIndex(face->file.c_str(), px, face->index);
    if (!o.font) {
      log::WarnOnce("fontfile:" + face->file,
                    "cannot open font " + face->file + ": " + TTF_GetError());
      // Remembered so that later calls return at once instead of trying the file again.
      o.failed = true;
      return nullptr;
    }
    o.px = px;
    if (face->syntheticBold) TTF_SetFontStyle(o.font, TTF_STYLE_BOLD);
    if (face->rtl) {
      // Direction and script are set once, when the font is opened; a later change of size keeps
      // them.
      TTF_SetFontDirection(o.font, TTF_DIRECTION_RTL);
      TTF_SetFontScriptName(o.font, "Arab");
    }
  } else if (o.px != px) {
    TTF_SetFontSize(o.font, px);
    o.px = px;
  }
  return o.font;
}

bool Fonts::Provides(const FontFace* face, char32_t c) {
  if (!face) return false;
  Open& existing = open_[face];
  if (auto it = existing.provided.find(c); it != existing.provided.end()) return it->second;
  // Coverage does not depend on size, so a font that is already open is used as it is. Going
  // through At would resize it under a caller still working with it; 16 only serves to open a face
  // for the first time.
  TTF_Font* font = existing.font ? existing.font : At(face, 16);
  bool has = font && TTF_GlyphIsProvided32(font, c) != 0;
  open_[face].provided[c] = has;
  return has;
}

namespace {

// Letters whose bodies stand on the baseline as Latin lower case does.
constexpr char32_t kArabicBodies[] = {0x0628, 0x0633, 0x0645, 0x0647};
constexpr char32_t kLatinX = U'x';
// The largest enlargement: a face with odd metrics must not grow without bound.
constexpr float kMaxScale = 1.35f;
// Measured at a size large enough for whole pixels not to matter.
constexpr int kMeasurePx = 200;

}  // namespace

void Fonts::Measure(const FontFace* face, Open& o) {
  // Any value but 0 marks the face as measured, so the early returns below are not repeated on
  // each call. Faces that are not right to left stop here with scale 1 and zero ink, which makes
  // Ink use the font's own ascent and descent.
  o.scale = 1.f;
  if (!face->rtl) return;
  const FontFace* latin = Latin(face->bold);
  TTF_Font* lf = At(latin, kMeasurePx);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  float xHeight = 0.f;
  if (lf && TTF_GlyphMetrics32(lf, kLatinX, &minx, &maxx, &miny, &maxy, &adv) == 0) xHeight = maxy;
  TTF_Font* af = At(face, kMeasurePx);
  if (!af) return;
  float body = 0.f;
  int bodies = 0;
  for (char32_t c : kArabicBodies)
    if (TTF_GlyphMetrics32(af, c, &minx, &maxx, &miny, &maxy, &adv) == 0 && maxy > 0) {
      body += maxy;
      ++bodies;
    }
  // The scale is the Latin x-height over the mean height of the measured bodies. With an x-height
  // of 100 and four bodies adding up to 320 it is 100 * 4 / 320 = 1.25. A mean of 60 would give
  // 1.67 and is cut to 1.35; a mean above 100 gives 1, so letters are never shrunk.
  if (bodies > 0 && xHeight > 0.f) o.scale = std::clamp(xHeight * bodies / body, 1.f, kMaxScale);
  // The reach of the base letters (hamza on alef above, yeh's tail below).
  int above = 0, below = 0;
  // miny is negative below the baseline, hence the changed sign. Dividing by kMeasurePx makes the
  // reach a fraction of the em: 150 pixels above gives 0.75.
  for (char32_t c = 0x0621; c <= 0x064A; ++c)
    if (TTF_GlyphMetrics32(af, c, &minx, &maxx, &miny, &maxy, &adv) == 0) {
      above = std::max(above, maxy);
      below = std::max(below, -miny);
    }
  o.inkAbove = float(above) / kMeasurePx;
  o.inkBelow = float(below) / kMeasurePx;
}

float Fonts::Scale(const FontFace* face) {
  if (!face) return 1.f;
  Open& o = open_[face];
  // Measure may add the Latin face to open_ while o is in use; references into a std::map stay
  // valid through that.
  if (o.scale == 0.f) Measure(face, o);
  return o.scale;
}

int Fonts::PixelsFor(const FontFace* face, int px) {
  float scale = Scale(face);
  // At scale 1.25 a text of 21 pixels opens the face at 26, rounded from 26.25.
  return scale == 1.f ? px : static_cast<int>(std::lround(px * scale));
}

InkExtent Fonts::Ink(const FontFace* face, int px) {
  InkExtent ink;
  // PixelsFor runs before At opens the font, which matters on first use: measuring leaves the face
  // at kMeasurePx, and At then sets the wanted size.
  TTF_Font* font = At(face, PixelsFor(face, px));
  if (!font) return ink;
  Open& o = open_[face];
  if (o.inkAbove > 0.f || o.inkBelow > 0.f) {
    // A margin for the marks that sit on letters now and then.
    const float size = PixelsFor(face, px);
    // With inkAbove 0.75 and a scaled size of 25 this is 0.81 * 25 = 20.25, rounded up to 21 so
    // that no ink is cut off.
    ink.above = static_cast<int>(std::ceil((o.inkAbove + 0.06f) * size));
    ink.below = static_cast<int>(std::ceil((o.inkBelow + 0.06f) * size));
  } else {
    ink.above = TTF_FontAscent(font);
    // SDL_ttf gives the descent as a negative number, while InkExtent counts below as positive.
    ink.below = -TTF_FontDescent(font);
  }
  return ink;
}

}  // namespace eng
