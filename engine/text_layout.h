// Text layout: the rich-text subset, line breaking, right-to-left runs, per-face runs, and the
// rendering of a laid-out block into cached textures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/direction.h"
#include "engine/fonts.h"
#include "engine/math.h"

namespace eng {

enum class VAlign { Top, Middle, Bottom };

// ---- UTF-8 and character classes ----

// Decodes the code point at s[i] and moves i past it; a broken sequence gives U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i);
bool IsArabicChar(char32_t c);
// Ideographs, kana, Hangul syllables and CJK punctuation: lines may break between them.
bool IsCjkChar(char32_t c);
// Spaces, punctuation and symbols take the direction of the text around them.
bool IsNeutralChar(char32_t c);

// ---- rich text ----

// A stretch of plain text with one style. An unset colour means the text's own colour.
struct RichSpan {
  size_t begin = 0;  // bytes of RichText::plain
  size_t end = 0;
  std::optional<Color> color;
  bool bold = false;
  bool operator==(const RichSpan&) const = default;
};

struct RichText {
  std::string plain;
  std::vector<RichSpan> spans;  // in order, covering plain without gaps
};

// Understands <color=#rrggbb>, <color=#rrggbbaa>, <color=name> (quotes allowed), </color>, <b>,
// </b>, nested. Anything else, unmatched closing tags included, stays as literal text.
RichText ParseRichText(std::string_view markup);
// The whole string as one unstyled span.
RichText PlainRichText(std::string_view text);

// ---- line breaking ----

struct LineRange {
  size_t begin = 0;  // bytes of the plain text; the spaces at a break and '\n' are left out
  size_t end = 0;
  bool operator==(const LineRange&) const = default;
};

// Breaks at '\n' always and, with maxWidth > 0, greedily where a line would grow wider than
// maxWidth: at spaces, between CJK characters, and inside a word only when the word alone is too
// wide. measure(begin, end) is the width of plain[begin, end).
std::vector<LineRange> BreakLines(std::string_view plain, float maxWidth,
                                  const std::function<float(size_t, size_t)>& measure);

// ---- direction ----

struct DirectionRun {
  size_t begin = 0;  // bytes of the line
  size_t end = 0;
  bool rtl = false;
  bool operator==(const DirectionRun&) const = default;
};

// A line is right to left when its first strong character is Arabic.
bool IsRtlLine(std::string_view line);
// The line's runs of one direction in visual order, left to right. Neutral characters between two
// characters of the other direction join them; otherwise they take the line's direction. (A
// small bidi: enough for Latin words and digits inside Arabic text and the reverse.)
std::vector<DirectionRun> VisualRuns(std::string_view line);

// ---- layout ----

struct TextRequest {
  std::string text;  // markup when rich
  bool rich = true;
  int px = 32;  // em size in pixels
  bool bold = false;
  float wrapWidth = 0.f;  // pixels; 0: no wrapping
  // Best fit: the largest size from px down to minPx whose block fits fitWidth x fitHeight.
  bool bestFit = false;
  int minPx = 10;
  float fitWidth = 0.f;
  float fitHeight = 0.f;
  float lineSpacing = 1.f;  // multiplies the font's line height
  HAlign align = HAlign::Center;
  std::string language;  // empty: the current language

  bool operator==(const TextRequest&) const = default;
};

// One shaped run placed in the block (pixels, y down from the block's top).
struct PlacedRun {
  const FontFace* face = nullptr;
  std::string text;
  std::optional<Color> color;  // unset: the text's own colour
  int x = 0;
  int y = 0;
  int w = 0;
  bool rtl = false;
  int px = 0;  // the face's pixel size (an enlarged face is opened larger than the em)
};

struct TextLayout {
  int width = 0;
  int height = 0;
  int px = 0;  // the size used (best fit may shrink it)
  int lineCount = 0;
  // Pixels above and below the block that letters reaching past the line box need (Arabic
  // letters drawn as tall as Latin ones overhang Latin line metrics); not part of the size.
  int padTop = 0;
  int padBottom = 0;
  std::vector<PlacedRun> runs;
};

TextLayout LayoutText(const TextRequest& request);

// The block's pixels, its margins included: `plain` holds the runs in the text's own colour drawn
// white (tinted when drawn), `colored` the runs with a colour of their own. Either may be null.
struct TextSurfaces {
  SDL_Surface* plain = nullptr;
  SDL_Surface* colored = nullptr;
};
TextSurfaces RenderLayout(const TextLayout& layout);

// ---- texture cache ----

struct TextTexture {
  SDL_Texture* plain = nullptr;
  SDL_Texture* colored = nullptr;
  int width = 0;
  int height = 0;
  int px = 0;
  int padTop = 0;  // the texture's rows above and below the block
  int padBottom = 0;
};

// Rendered texts of one renderer, least recently used first out beyond the byte budget.
class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The block for the request, laid out and rendered on first use. Null when there is nothing to
  // show (empty text, no fonts).
  const TextTexture* Get(const TextRequest& request);
  void Clear();
  void SetByteBudget(size_t bytes) { budget_ = bytes; }
  size_t bytes() const { return bytes_; }
  size_t size() const { return lru_.size(); }

 private:
  struct Entry {
    std::string key;
    TextTexture texture;
    size_t bytes = 0;
  };
  void Trim();

  SDL_Renderer* renderer_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  size_t bytes_ = 0;
  size_t budget_ = 48u << 20;
};

}  // namespace eng
