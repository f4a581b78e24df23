// Text layout: rich-text parsing, line breaking, direction runs, face runs and rendering.
#include "engine/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/log.h"

namespace eng {

// ---- UTF-8 and character classes ----

char32_t DecodeUtf8(std::string_view s, size_t& i) {
  // Every path moves i forward by at least one byte, so callers' loops end even on malformed text.
  // i must be below s.size() on entry, as the first byte is read unchecked.
  auto c0 = static_cast<unsigned char>(s[i]);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((c0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = c0 & 0x1F;
  } else if ((c0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = c0 & 0x0F;
  } else if ((c0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = c0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
  // string stops here instead of reading past it.
  if (i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    auto ck = static_cast<unsigned char>(s[i + k]);
    if ((ck & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character that starts right after a broken
      // sequence is still decoded.
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
    cp = (cp << 6) | (ck & 0x3F);
  }
  i += extra + 1;
  return cp;
}

bool IsArabicChar(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsCjkChar(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsNeutralChar(char32_t c) {
  // ASCII digits are not neutral, so they count as strong left-to-right text in StrengthOf and
  // keep their order inside an Arabic line.
  if (c < 0x80) return !std::isalnum(static_cast<int>(c));
  return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
         (c >= 0x3000 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) ||
         (c >= 0xFE50 && c <= 0xFE6F);
}

namespace {

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Closing marks and small kana never start a line; opening brackets never end one.
bool NoBreakBefore(char32_t c) {
  // BreakParagraph asks this only where one of the two neighbours is CJK; other text breaks at
  // spaces and never consults the list.
  static constexpr char32_t kList[] = {
      ',',    '.',    '!',    '?',    ')',    ':',    ';',    0x3001, 0x3002, 0xFF0C, 0xFF0E,
      0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF09, 0x300D, 0x300F, 0x3011, 0x3009, 0x300B, 0x30FC,
      0x3005, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
      0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

bool NoBreakAfter(char32_t c) {
  static constexpr char32_t kList[] = {'(', 0x300C, 0x300E, 0x3010, 0x3008, 0x300A, 0xFF08};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Accepts a bare or quoted value, either # with 3, 4, 6 or 8 hex digits or a colour name in any
// case. Nothing is returned for the rest, and ParseRichText then leaves the tag in the text as
// ordinary characters.
std::optional<Color> ParseColorValue(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    std::vector<int> d;
    for (char ch : v) {
      int h = HexDigit(ch);
      if (h < 0) return std::nullopt;
      d.push_back(h);
    }
    auto pair = [&](size_t k) { return (d[k] * 16 + d[k + 1]) / 255.f; };
    // One digit stands for itself doubled, hence 17: in #f80 the 8 becomes 8 * 17 = 136, the same
    // as 0x88.
    auto single = [&](size_t k) { return d[k] * 17 / 255.f; };
    if (d.size() == 6) return Color{pair(0), pair(2), pair(4), 1.f};
    if (d.size() == 8) return Color{pair(0), pair(2), pair(4), pair(6)};
    if (d.size() == 3) return Color{single(0), single(1), single(2), 1.f};
    if (d.size() == 4) return Color{single(0), single(1), single(2), single(3)};
    return std::nullopt;
  }
  struct Named {
    const char* name;
    unsigned rgb;
  };
  static constexpr Named kNames[] = {
      {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
      {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
      {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
      {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
      {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
      {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00}};
  std::string lower;
  for (char ch : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const auto& n : kNames)
    if (lower == n.name) return Color::Hex(n.rgb);
  return std::nullopt;
}

}  // namespace

// ---- rich text ----

RichText ParseRichText(std::string_view markup) {
  // The spans are half-open byte ranges of plain, in order and without gaps, so non-empty plain
  // text has at least one span. PiecesOf indexes them relying on that. "a<b>b</b>c" gives "abc"
  // with spans [0,1), [1,2) and [2,3), the middle one bold.
  RichText out;
  std::vector<Color> colors;
  int boldDepth = 0;
  auto style = [&] {
    RichSpan s;
    // The innermost colour wins, and closing it brings back the one around it.
    if (!colors.empty()) s.color = colors.back();
    s.bold = boldDepth > 0;
    return s;
  };
  RichSpan current = style();
  auto restyle = [&] {
    RichSpan next = style();
    // Tags that leave the style as it was, such as a nested <b>, do not split the span.
    if (next.color == current.color && next.bold == current.bold) return;
    current.end = out.plain.size();
    // Tags with no text between them would give an empty span; it is dropped and the next one
    // starts at the same offset.
    if (current.end > current.begin) out.spans.push_back(current);
    next.begin = out.plain.size();
    current = next;
  };
  for (size_t i = 0; i < markup.size();) {
    char ch = markup[i];
    if (ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '<') {
      size_t close = markup.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view tag = markup.substr(i + 1, close - i - 1);
        bool handled = true;
        if (tag.starts_with("color=")) {
          if (auto c = ParseColorValue(tag.substr(6)))
            colors.push_back(*c);
          else
            handled = false;
        } else if (tag == "/color" && !colors.empty()) {
          // A closing tag with nothing open falls through to the unhandled case and stays visible
          // as text.
          colors.pop_back();
        } else if (tag == "b") {
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          --boldDepth;
        } else {
          handled = false;
        }
        if (handled) {
          restyle();
          i = close + 1;
          continue;
        }
      }
    }
    // For an unhandled tag only the '<' is copied and scanning resumes right after it. In "1 < 2
    // <b>x" the first '<' pairs with the '>' of <b>, yet the real tag is still found on a later
    // pass.
    out.plain += ch;
    ++i;
  }
  current.end = out.plain.size();
  if (current.end > current.begin) out.spans.push_back(current);
  return out;
}

RichText PlainRichText(std::string_view text) {
  RichText out;
  for (char ch : text)
    if (ch != '\r') out.plain += ch;
  // Empty text gets no span at all, matching what ParseRichText returns for it.
  if (!out.plain.empty()) out.spans.push_back({0, out.plain.size(), std::nullopt, false});
  return out;
}

// ---- line breaking ----

namespace {

// The two offsets differ at a run of spaces, which then belongs to neither line: "ab  cd" can
// break at {2, 4}. Between CJK characters they are equal.
struct BreakPoint {
  size_t end;   // where the line stops
  size_t next;  // where the next line starts
};

// Keeps trailing blanks out of a line's width, where they would shift centred and right-aligned
// text. It stops at begin, so a line of blanks becomes an empty range.
size_t TrimTrailingSpaces(std::string_view s, size_t begin, size_t end) {
  while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  return end;
}

// Greedy filling in two steps: collect the places where a break is allowed, then extend each line
// to the last one that still fits. With one unit per character and maxWidth 6, "foo bar baz" has
// points {3,4}, {7,8} and {11,11}; [0,7) is too wide, so [0,3) is emitted and the next line starts
// at 4.
void BreakParagraph(std::string_view s, size_t pBegin, size_t pEnd, float maxWidth,
                    const std::function<float(size_t, size_t)>& measure,
                    std::vector<LineRange>& lines) {
  auto push = [&](size_t b, size_t e) { lines.push_back({b, TrimTrailingSpaces(s, b, e)}); };
  if (maxWidth <= 0.f) {
    push(pBegin, pEnd);
    return;
  }
  std::vector<BreakPoint> points;
  std::vector<size_t> charStarts;  // code point starts, for breaking inside a word
  char32_t prev = 0;
  for (size_t i = pBegin; i < pEnd;) {
    size_t at = i;
    char32_t c = DecodeUtf8(s, i);
    charStarts.push_back(at);
    if (IsSpace(c)) {
      // The whole run of spaces makes one break point, so a line never wraps in the middle of it.
      size_t j = i;
      while (j < pEnd) {
        size_t k = j;
        if (!IsSpace(DecodeUtf8(s, k))) break;
        charStarts.push_back(j);
        j = k;
      }
      // Spaces at the start of the paragraph give no break point, so an indent stays on the first
      // line.
      if (at > pBegin) points.push_back({at, j});
      i = j;
      // U+3000 is recorded as a plain space too, so the test below does not add a second break
      // point right after it.
      prev = ' ';
      continue;
    }
    if (at > pBegin && prev != ' ' && (IsCjkChar(prev) || IsCjkChar(c)) && !NoBreakBefore(c) &&
        !NoBreakAfter(prev))
      points.push_back({at, at});
    prev = c;
  }
  // The paragraph's end is always a candidate, which makes the loop below emit the last line.
  points.push_back({pEnd, pEnd});

  size_t start = pBegin;
  std::optional<BreakPoint> fit;
  for (size_t k = 0; k < points.size();) {
    const BreakPoint& p = points[k];
    bool last = k + 1 == points.size();
    if (p.end <= start) {
      // An empty paragraph still makes a (blank) line.
      if (last && start == pBegin) push(start, start);
      ++k;
      continue;
    }
    if (measure(start, p.end) <= maxWidth) {
      // Remembered but not emitted yet, as a later point may fit as well.
      fit = p;
      ++k;
      if (last) push(start, p.end);
      continue;
    }
    if (fit) {
      push(start, fit->end);
      // k stays put: the point that overflowed is measured again from the new start. Each turn
      // advances either k or start, so the loop ends.
      start = fit->next;
      fit.reset();
      continue;
    }
    // One word wider than the line: cut it at the last code point that still fits.
    size_t cut = 0;
    // The scan stops at the first cut that is too wide, so it relies on widths growing with the
    // range.
    for (size_t q : charStarts) {
      if (q <= start) continue;
      if (q > p.end) break;
      if (measure(start, q) > maxWidth) break;
      cut = q;
    }
    if (cut == 0) {
      // Not even one code point fits: it gets a line of its own.
      size_t q = start;
      DecodeUtf8(s, q);
      // Taking at least one code point keeps start moving even when maxWidth is narrower than a
      // single glyph.
      cut = std::min(q, p.end);
    }
    push(start, cut);
    start = cut;
  }
}

}  // namespace

std::vector<LineRange> BreakLines(std::string_view plain, float maxWidth,
                                  const std::function<float(size_t, size_t)>& measure) {
  // Offsets refer to plain and leave out the '\n'. Empty text gives one blank line, and a trailing
  // newline adds another: "a\n" gives [0,1) and [2,2).
  std::vector<LineRange> lines;
  size_t begin = 0;
  while (true) {
    size_t nl = plain.find('\n', begin);
    size_t end = nl == std::string_view::npos ? plain.size() : nl;
    BreakParagraph(plain, begin, end, maxWidth, measure, lines);
    if (nl == std::string_view::npos) break;
    begin = nl + 1;
  }
  return lines;
}

// ---- direction ----

namespace {

enum class Strength { Ltr, Rtl, Neutral };

// Whatever is neither Arabic nor neutral is taken as left-to-right, CJK and ASCII digits included.
Strength StrengthOf(char32_t c) {
  if (IsArabicChar(c)) return Strength::Rtl;
  if (IsNeutralChar(c)) return Strength::Neutral;
  return Strength::Ltr;
}

}  // namespace

// The first strong character decides, so leading punctuation has no say; a line made only of
// neutrals is left-to-right.
bool IsRtlLine(std::string_view line) {
  for (size_t i = 0; i < line.size();) {
    Strength s = StrengthOf(DecodeUtf8(line, i));
    if (s != Strength::Neutral) return s == Strength::Rtl;
  }
  return false;
}

// Returns runs in the order they are placed from left to right. Text inside a run keeps its
// logical byte order; only whole runs change places.
std::vector<DirectionRun> VisualRuns(std::string_view line) {
  struct Cp {
    size_t begin;
    size_t end;
    Strength s;
  };
  std::vector<Cp> cps;
  for (size_t i = 0; i < line.size();) {
    size_t at = i;
    char32_t c = DecodeUtf8(line, i);
    cps.push_back({at, i, StrengthOf(c)});
  }
  bool rtlLine = IsRtlLine(line);
  Strength base = rtlLine ? Strength::Rtl : Strength::Ltr;
  // Resolve neutrals by their strong neighbours.
  for (size_t i = 0; i < cps.size();) {
    if (cps[i].s != Strength::Neutral) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < cps.size() && cps[j].s == Strength::Neutral) ++j;
    // A neutral at either edge of the line takes the line's own direction as its missing
    // neighbour.
    Strength before = i > 0 ? cps[i - 1].s : base;
    Strength after = j < cps.size() ? cps[j].s : base;
    // Punctuation between two words of one direction joins them. Between opposite directions it
    // follows the line: in "abc, " followed by Arabic, the comma and space stay with "abc".
    Strength resolved = before == after ? before : base;
    for (size_t k = i; k < j; ++k) cps[k].s = resolved;
    i = j;
  }
  std::vector<DirectionRun> runs;
  for (const Cp& cp : cps) {
    bool rtl = cp.s == Strength::Rtl;
    if (!runs.empty() && runs.back().rtl == rtl)
      runs.back().end = cp.end;
    else
      runs.push_back({cp.begin, cp.end, rtl});
  }
  // An Arabic line that holds one Latin word has three runs; reversing puts the first at the
  // right, with the Latin word still in the middle.
  if (rtlLine) std::reverse(runs.begin(), runs.end());
  return runs;
}

// ---- layout ----

namespace {

// Right-to-left lines are spaced a little wider than the Latin line box they use, for the
// Arabic letters' longer reach.
constexpr float kRtlLineGap = 1.12f;

// A stretch drawn in one go, with a single face, colour and direction. Its offsets are bytes of
// the whole plain text, not of the line.
struct Piece {
  size_t begin;
  size_t end;
  const FontFace* face;
  std::optional<Color> color;
  bool rtl;
};

// Chooses faces for runs of text of one request.
class FacePicker {
 public:
  // lang is held by reference, so the string must outlive the picker; LayoutText keeps it in a
  // local for that reason.
  FacePicker(Fonts& fonts, const std::string& lang) : fonts_(fonts), lang_(lang) {}

  const FontFace* Primary(bool bold) { return fonts_.Primary(lang_, bold); }

  const FontFace* Pick(char32_t c, bool bold, const FontFace* current) {
    const FontFace* arabic = fonts_.Arabic(bold);
    if (IsArabicChar(c) && arabic) return arabic;
    // Spaces and punctuation stay in the face of the text before them when it has the glyph, which
    // avoids splitting a word's piece at each mark.
    if (current && IsNeutralChar(c) && fonts_.Provides(current, c)) return current;
    const FontFace* primary = Primary(bold);
    // An Arabic primary face is left out of the chain, so Latin words in an Arabic interface come
    // from the Latin face.
    const FontFace* chain[] = {primary == arabic ? nullptr : primary, fonts_.Latin(bold),
                               fonts_.Cjk(lang_, bold)};
    for (const FontFace* f : chain)
      if (f && fonts_.Provides(f, c)) return f;
    // When no face has the glyph, the first available one is used. The result is null only if
    // there is no face at all.
    for (const FontFace* f : chain)
      if (f) return f;
    return arabic;
  }

 private:
  Fonts& fonts_;
  const std::string& lang_;
};

// The pieces of plain[a, b) in visual order.
std::vector<Piece> PiecesOf(const RichText& rt, size_t a, size_t b, bool requestBold,
                            FacePicker& picker) {
  // Called both to measure a candidate line and to place the final one, so the two split text the
  // same way. An empty range yields no pieces and never touches rt.spans.
  std::vector<Piece> pieces;
  std::string_view line(rt.plain.data() + a, b - a);
  size_t span = 0;
  for (const DirectionRun& run : VisualRuns(line)) {
    size_t first = pieces.size();
    const FontFace* current = nullptr;
    for (size_t i = run.begin; i < run.end;) {
      size_t at = i;
      char32_t c = DecodeUtf8(line, i);
      size_t pos = a + at;
      // Runs come in visual order, so the span index may have to move back.
      while (span > 0 && rt.spans[span].begin > pos) --span;
      while (span + 1 < rt.spans.size() && rt.spans[span].end <= pos) ++span;
      const RichSpan& st = rt.spans[span];
      bool bold = requestBold || st.bold;
      const FontFace* face = picker.Pick(c, bold, current);
      current = face;
      // A piece grows only within the current direction run. Bold is not compared, since it has an
      // effect only through the face that was picked.
      if (pieces.size() > first && pieces.back().face == face && pieces.back().color == st.color &&
          pieces.back().end == pos) {
        pieces.back().end = a + i;
      } else {
        pieces.push_back({pos, a + i, face, st.color, run.rtl});
      }
    }
    // Pieces were gathered in reading order but are placed from left to right, so in a
    // right-to-left run the first one must come last.
    if (run.rtl) std::reverse(pieces.begin() + first, pieces.end());
  }
  return pieces;
}

// px is the layout's size; PixelsFor turns it into the size used for this face, as LayoutAt does
// when placing. A font that cannot be opened or measured counts as zero width.
int PieceWidth(Fonts& fonts, const RichText& rt, const Piece& p, int px) {
  TTF_Font* font = fonts.At(p.face, fonts.PixelsFor(p.face, px));
  if (!font) return 0;
  std::string text = rt.plain.substr(p.begin, p.end - p.begin);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Lays the text out at one size: sets the line box, breaks lines, places runs from x = 0, then
// shifts them for alignment and line position. Without a usable font, the result holds only px.
TextLayout LayoutAt(const RichText& rt, const TextRequest& req, int px, FacePicker& picker) {
  Fonts& fonts = Fonts::Get();
  TextLayout out;
  out.px = px;
  const FontFace* primary = picker.Primary(req.bold);
  // Right-to-left lines take the Latin face's line box: the Arabic face's own ascent and descent
  // leave room for stacked marks and would make every line a third taller than Latin text.
  const FontFace* metrics = primary && primary->rtl ? fonts.Latin(req.bold) : primary;
  if (!metrics) metrics = primary;
  TTF_Font* pf = fonts.At(metrics, px);
  if (!pf) return out;
  int ascent = TTF_FontAscent(pf);
  int fontHeight = TTF_FontHeight(pf);
  const float gap = metrics != primary ? kRtlLineGap : 1.f;
  // At least one pixel, so zero or negative line spacing cannot stack lines on the same row or run
  // them upwards.
  int lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(pf) * gap *
                                                            std::max(0.f, req.lineSpacing))));
  auto measure = [&](size_t a, size_t b) {
    float w = 0;
    for (const Piece& p : PiecesOf(rt, a, b, req.bold, picker)) w += PieceWidth(fonts, rt, p, px);
    return w;
  };
  float wrap = req.wrapWidth > 0.f ? req.wrapWidth : 0.f;
  std::vector<LineRange> lines = BreakLines(rt.plain, wrap, measure);
  struct Line {
    std::vector<PlacedRun> runs;
    int width = 0;
  };
  std::vector<Line> laid;
  for (const LineRange& range : lines) {
    Line line;
    for (const Piece& p : PiecesOf(rt, range.begin, range.end, req.bold, picker)) {
      const int runPx = fonts.PixelsFor(p.face, px);
      TTF_Font* f = fonts.At(p.face, runPx);
      if (!f) continue;
      PlacedRun run;
      run.face = p.face;
      run.text = rt.plain.substr(p.begin, p.end - p.begin);
      run.color = p.color;
      run.rtl = p.rtl;
      run.px = runPx;
      int h = 0;
      TTF_SizeUTF8(f, run.text.c_str(), &run.w, &h);
      run.x = line.width;
      // Puts all faces on one baseline. With a line ascent of 20 and a face ascent of 24, the run
      // starts at -4, above the line box.
      run.y = ascent - TTF_FontAscent(f);
      line.width += run.w;
      line.runs.push_back(std::move(run));
    }
    out.width = std::max(out.width, line.width);
    laid.push_back(std::move(line));
  }
  out.lineCount = static_cast<int>(laid.size());
  // The last line takes the full font height rather than the line step: three lines at step 20
  // with height 24 give 2 * 20 + 24 = 64.
  out.height = out.lineCount > 0 ? (out.lineCount - 1) * lineHeight + fontHeight : 0;
  for (size_t i = 0; i < laid.size(); ++i) {
    // Lines are aligned against the widest line, not against the wrap width, so that line itself
    // never moves.
    int slack = out.width - laid[i].width;
    int dx = req.align == HAlign::Left ? 0 : req.align == HAlign::Center ? slack / 2 : slack;
    const int baseline = static_cast<int>(i) * lineHeight + ascent;
    for (PlacedRun& run : laid[i].runs) {
      run.x += dx;
      run.y += static_cast<int>(i) * lineHeight;
      InkExtent ink = fonts.Ink(run.face, px);
      // Room for ink outside the text's box. With ink reaching 26 above the baseline, a first line
      // at baseline 20 needs 6 rows of padding, while a line at baseline 45 needs none. width and
      // height leave the padding out.
      out.padTop = std::max(out.padTop, ink.above - baseline);
      out.padBottom = std::max(out.padBottom, baseline + ink.below - out.height);
      out.runs.push_back(std::move(run));
    }
  }
  return out;
}

}  // namespace

TextLayout LayoutText(const TextRequest& req) {
  RichText rt = req.rich ? ParseRichText(req.text) : PlainRichText(req.text);
  if (rt.plain.empty() || req.px <= 0) return {};
  // The Arabic faces measure themselves against the Latin ones once, which resizes both: done
  // before any face is opened for this layout.
  for (size_t i = 0; i < rt.plain.size();)
    if (IsArabicChar(DecodeUtf8(rt.plain, i))) {
      Fonts::Get().Scale(Fonts::Get().Arabic(false));
      Fonts::Get().Scale(Fonts::Get().Arabic(true));
      break;
    }
  std::string lang =
      Fonts::NormalizeLanguage(req.language.empty() ? Fonts::Language() : req.language);
  FacePicker picker(Fonts::Get(), lang);
  if (!req.bestFit) return LayoutAt(rt, req, req.px, picker);
  // A limit of zero or less means that side is unbounded. The padding for overhanging ink is not
  // counted.
  auto fits = [&](const TextLayout& l) {
    return (req.fitWidth <= 0.f || l.width <= req.fitWidth) &&
           (req.fitHeight <= 0.f || l.height <= req.fitHeight);
  };
  // Keeps the lower size between 1 and req.px, so a minimum above the requested size just disables
  // shrinking.
  int lo = std::max(1, std::min(req.minPx, req.px));
  int hi = req.px;
  TextLayout best = LayoutAt(rt, req, hi, picker);
  // The full size is tried first, so text that already fits costs a single layout.
  if (fits(best) || lo == hi) return best;
  TextLayout smallest = LayoutAt(rt, req, lo, picker);
  // Nothing in the range fits, so the smallest size is returned even though it overflows.
  if (!fits(smallest)) return smallest;
  best = std::move(smallest);
  // Invariant: lo fits, hi does not.
  while (hi - lo > 1) {
    // From lo 10 and hi 20, with 14 the largest size that fits, the sizes tried are 15, 12, 13 and
    // 14; the search then stops with best at 14.
    int mid = (lo + hi) / 2;
    TextLayout l = LayoutAt(rt, req, mid, picker);
    if (fits(l)) {
      lo = mid;
      best = std::move(l);
    } else {
      hi = mid;
    }
  }
  return best;
}

namespace {

// Straight-alpha "over" of one ARGB8888 surface onto another: runs may overlap by a pixel at
// their edges, so a plain copy would cut glyphs.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
  // Pixels outside dst are skipped one by one, so a run may start at a negative offset or extend
  // past the edge.
  for (int sy = 0; sy < src->h; ++sy) {
    int ty = dy + sy;
    if (ty < 0 || ty >= dst->h) continue;
    auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                   sy * src->pitch);
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      int tx = dx + sx;
      if (tx < 0 || tx >= dst->w) continue;
      uint32_t s = srow[sx];
      uint32_t sa = s >> 24;
      if (sa == 0) continue;
      uint32_t d = drow[tx];
      uint32_t da = d >> 24;
      // With nothing underneath or an opaque source, the blend would give the source itself.
      if (da == 0 || sa == 255) {
        drow[tx] = s;
        continue;
      }
      // keep is the share of the lower pixel that shows through. For both alphas at 128, keep is
      // 63 and oa is 191; a channel of 255 over 0 becomes 255 * 128 / 191 = 170. sa is not zero
      // here, so neither is oa.
      uint32_t keep = da * (255 - sa) / 255;
      uint32_t oa = sa + keep;
      uint32_t out = oa << 24;
      for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= ((sc * sa + dc * keep) / oa) << shift;
      }
      drow[tx] = out;
    }
  }
}

SDL_Color ToSdl(const Color& c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

// The caller owns the returned surfaces; TextCache::Get hands them to ToTexture, which frees them.
// Either may be null, and an empty layout gives none.
TextSurfaces RenderLayout(const TextLayout& layout) {
  TextSurfaces out;
  if (layout.width <= 0 || layout.height <= 0) return out;
  Fonts& fonts = Fonts::Get();
  const int height = layout.height + layout.padTop + layout.padBottom;
  for (const PlacedRun& run : layout.runs) {
    TTF_Font* font = fonts.At(run.face, run.px > 0 ? run.px : layout.px);
    if (!font || run.text.empty()) continue;
    // Runs without a colour tag are drawn white on a layer of their own, so the text colour can be
    // applied later without altering tagged runs.
    SDL_Color color = ToSdl(run.color.value_or(Color::White()));
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
    if (!glyphs) continue;
    SDL_Surface*& target = run.color ? out.colored : out.plain;
    // Layers are made on first use, so text without colour tags needs just one. Both have the same
    // size and overlay exactly.
    if (!target) {
      target =
          SDL_CreateRGBSurfaceWithFormat(0, layout.width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (target) SDL_FillRect(target, nullptr, 0);
    }
    if (target && glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) {
      // Run positions count from the top of the text box; padTop moves them down into the taller
      // surface.
      BlendOver(glyphs, target, run.x, run.y + layout.padTop);
    } else if (target) {
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_Rect at{run.x, run.y + layout.padTop, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, target, &at);
    }
    SDL_FreeSurface(glyphs);
  }
  return out;
}

// ---- texture cache ----

namespace {

// Holds each request field that layout and rendering read. A new field that affects the picture
// must be added here, or requests differing only in it would share one texture. The language is
// resolved first, so switching the current language leads to new entries.
std::string CacheKey(const TextRequest& r) {
  std::string key = r.text;
  key += '\x1f';
  key += Fonts::NormalizeLanguage(r.language.empty() ? Fonts::Language() : r.language);
  char buf[160];
  std::snprintf(buf, sizeof buf, "|%d|%d|%d|%.2f|%d|%d|%.2f|%.2f|%.3f|%d", r.rich, r.px, r.bold,
                r.wrapWidth, r.bestFit, r.minPx, r.fitWidth, r.fitHeight, r.lineSpacing,
                static_cast<int>(r.align));
  key += buf;
  return key;
}

// Takes ownership of the surface and frees it whether or not the texture is made. Null passes
// through as null, which is how an absent layer arrives.
SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!tex) {
    log::WarnOnce("text-texture", std::string("cannot create a text texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
}

void Destroy(TextTexture& t) {
  if (t.plain) SDL_DestroyTexture(t.plain);
  if (t.colored) SDL_DestroyTexture(t.colored);
  t = {};
}

}  // namespace

TextCache::~TextCache() {
  Clear();
}

// The returned pointer refers to a list entry, which a later call may evict, so it should not be
// kept across calls.
const TextTexture* TextCache::Get(const TextRequest& request) {
  std::string key = CacheKey(request);
  if (auto it = index_.find(key); it != index_.end()) {
    // splice moves the node without copying it, so the iterator in index_ stays valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    // Requests that gave no texture are cached too: a repeat returns null without another layout.
    return it->second->texture.plain || it->second->texture.colored ? &it->second->texture
                                                                    : nullptr;
  }
  TextLayout layout = LayoutText(request);
  TextSurfaces surfaces = RenderLayout(layout);
  Entry entry;
  entry.key = key;
  entry.texture.width = layout.width;
  entry.texture.height = layout.height;
  entry.texture.px = layout.px;
  entry.texture.padTop = layout.padTop;
  entry.texture.padBottom = layout.padBottom;
  entry.texture.plain = ToTexture(renderer_, surfaces.plain);
  entry.texture.colored = ToTexture(renderer_, surfaces.colored);
  int layers = (entry.texture.plain ? 1 : 0) + (entry.texture.colored ? 1 : 0);
  // Four bytes per pixel for each layer, padding included: 200 x 50 with both layers counts 80,000
  // bytes, plus the key's length.
  entry.bytes = static_cast<size_t>(layout.width) *
                    (layout.height + layout.padTop + layout.padBottom) * 4 * layers +
                key.size();
  bytes_ += entry.bytes;
  lru_.push_front(std::move(entry));
  index_[key] = lru_.begin();
  // Runs after the entry is at the front and counted, so eviction starts from the oldest and
  // cannot reach the new one.
  Trim();
  const TextTexture& t = lru_.front().texture;
  return t.plain || t.colored ? &t : nullptr;
}

void TextCache::Trim() {
  // The newest entry always stays: it is the one being drawn.
  while (bytes_ > budget_ && lru_.size() > 1) {
    Entry& old = lru_.back();
    bytes_ -= old.bytes;
    Destroy(old.texture);
    // The key lives inside the entry, so the index has to be cleared before pop_back destroys it.
    index_.erase(old.key);
    lru_.pop_back();
  }
}

// Textures are plain pointers that the list does not free, so they are destroyed before the
// entries go.
void TextCache::Clear() {
  for (Entry& e : lru_) Destroy(e.texture);
  lru_.clear();
  index_.clear();
  bytes_ = 0;
}

}  // namespace eng
