// Font lookup with fontconfig and the open SDL_ttf faces.
#include "engine/fonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>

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

[[maybe_unused]] const bool kResetRegistered = [] {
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
  std::string full = pattern + (bold ? ":weight=bold" : "");
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(full.c_str()));
  if (!pat) return found;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FontFace face;
    face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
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
}

void Fonts::SetLanguage(std::string_view code) {
  std::string lang = NormalizeLanguage(code);
  if (lang.empty() || lang == CurrentLanguage()) return;
  CurrentLanguage() = std::move(lang);
  Node::Touch();
}

const std::string& Fonts::Language() {
  return CurrentLanguage();
}

std::string Fonts::NormalizeLanguage(std::string_view code) {
  std::string lang;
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
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  const FontFace* found = nullptr;
  if (std::optional<FontFace> face = LookUpFontFile(pattern, bold)) {
    face->rtl = rtl;
    auto same = std::find_if(faces_.begin(), faces_.end(), [&](const FontFace& f) {
      return f.file == face->file && f.index == face->index &&
             f.syntheticBold == face->syntheticBold && f.rtl == face->rtl;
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
  px = std::clamp(px, 1, 2048);
  Open& o = open_[face];
  if (o.failed) return nullptr;
  if (!o.font) {
    o.font = TTF_OpenFontIndex(face->file.c_str(), px, face->index);
    if (!o.font) {
      log::WarnOnce("fontfile:" + face->file,
                    "cannot open font " + face->file + ": " + TTF_GetError());
      o.failed = true;
      return nullptr;
    }
    o.px = px;
    if (face->syntheticBold) TTF_SetFontStyle(o.font, TTF_STYLE_BOLD);
    if (face->rtl) {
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
  TTF_Font* font = existing.font ? existing.font : At(face, 16);
  bool has = font && TTF_GlyphIsProvided32(font, c) != 0;
  open_[face].provided[c] = has;
  return has;
}

}  // namespace eng
