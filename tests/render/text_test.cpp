// Text: the rich-text parser, line breaking, direction runs, font choice per language (CJK and
// Arabic), best fit, and drawing.
#include <gtest/gtest.h>

#include "engine/fonts.h"
#include "engine/text.h"
#include "engine/text_layout.h"
#include "render_fixture.h"

using eng::Color;
using eng::LineRange;
using eng::RichSpan;
using render_test::Near;

namespace {

// ---- rich text ----

struct RichCase {
  const char* name;
  const char* markup;
  // The text left once recognised tags are taken out; tags that are not recognised remain in it.
  std::string plain;
  // Begin and end offsets into the plain text, not the markup, with the end excluded; then the
  // colour, where nullopt means the tags set none, and the bold flag.
  std::vector<RichSpan> spans;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, Parses) {
  const RichCase& c = GetParam();
  eng::RichText rt = eng::ParseRichText(c.markup);
  EXPECT_EQ(rt.plain, c.plain);
  EXPECT_EQ(rt.spans, c.spans);
}

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// Closing an inner tag brings back the outer colour, and an unclosed tag runs to the end. Markup
// that can't be understood is kept as ordinary text and counted in the span, so the 12 characters
// of the bad colour case give one span from 0 to 12. The named green is 0x008000, not kGreen, and
// the two hex digits 80 give an alpha of 128 / 255. The carriage return is dropped, which leaves 3
// characters in the last case.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        RichCase{"Plain", "Score", "Score", {{0, 5, std::nullopt, false}}},
        RichCase{"Empty", "", "", {}},
        RichCase{"ColourRun",
                 "a<color=#ff0000>bc</color>d",
                 "abcd",
                 {{0, 1, std::nullopt, false}, {1, 3, kRed, false}, {3, 4, std::nullopt, false}}},
        RichCase{"Nested",
                 "<color=#FF0000>a<color=#00ff00>b</color>c</color>",
                 "abc",
                 {{0, 1, kRed, false}, {1, 2, kGreen, false}, {2, 3, kRed, false}}},
        RichCase{"AlphaQuotedAndNamed",
                 "<color=\"#ff000080\">a</color><color=green>b</color>",
                 "ab",
                 {{0, 1, Color{1, 0, 0, 128 / 255.f}, false}, {1, 2, Color::Hex(0x008000), false}}},
        RichCase{
            "Bold", "x<b>y</b>", "xy", {{0, 1, std::nullopt, false}, {1, 2, std::nullopt, true}}},
        RichCase{"UnclosedRunsToTheEnd", "<color=#ff0000>ab", "ab", {{0, 2, kRed, false}}},
        RichCase{"UnknownTagsStay", "<i>x</i>", "<i>x</i>", {{0, 8, std::nullopt, false}}},
        RichCase{"BadColourStays", "<color=#zz>x", "<color=#zz>x", {{0, 12, std::nullopt, false}}},
        RichCase{"StrayCloserStays", "a</color>", "a</color>", {{0, 9, std::nullopt, false}}},
        RichCase{"LoneBracket", "1 < 2", "1 < 2", {{0, 5, std::nullopt, false}}},
        RichCase{"LineBreakKept", "a\r\nb", "a\nb", {{0, 3, std::nullopt, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- line breaking (10 units per code point) ----

std::vector<std::string> Break(const std::string& s, float width) {
  // Widths count code points, not bytes, so a Japanese character of three bytes measures 10 just
  // like a Latin letter. The offsets passed in are bytes.
  auto measure = [&](size_t b, size_t e) {
    int n = 0;
    for (size_t i = b; i < e;) {
      // DecodeUtf8 moves i past the character it reads; the loop has no other step.
      eng::DecodeUtf8(s, i);
      ++n;
    }
    return n * 10.f;
  };
  std::vector<std::string> out;
  for (const LineRange& r : eng::BreakLines(s, width, measure))
    out.push_back(s.substr(r.begin, r.end - r.begin));
  return out;
}

using Lines = std::vector<std::string>;

TEST(BreakLines, WrapsAtSpacesGreedily) {
  // Eleven characters measure exactly 110, so a line as wide as the limit still fits. The space at
  // the break belongs to neither line.
  EXPECT_EQ(Break("hello world foo", 110), (Lines{"hello world", "foo"}));
  EXPECT_EQ(Break("hello world foo", 60), (Lines{"hello", "world", "foo"}));
  // The whole run of spaces at a break disappears, not just one of them.
  EXPECT_EQ(Break("hello   world", 60), (Lines{"hello", "world"}));
  // A width of 0 turns wrapping off.
  EXPECT_EQ(Break("hello world", 0), (Lines{"hello world"}));
}

TEST(BreakLines, HardBreaksKeepBlankLines) {
  EXPECT_EQ(Break("a\n\nb", 0), (Lines{"a", "", "b"}));
  // Wrapping starts afresh after a hard break: the first part measures 50 and splits at 30, while
  // the second fits as it is.
  EXPECT_EQ(Break("ab cd\nef", 30), (Lines{"ab", "cd", "ef"}));
}

TEST(BreakLines, CutsAWordOnlyWhenItAloneIsTooWide) {
  EXPECT_EQ(Break("abcdefghij", 35), (Lines{"abc", "def", "ghi", "j"}));
  // The long word first moves to a line of its own and is cut only because its 80 units still
  // exceed 45, which holds four characters.
  EXPECT_EQ(Break("ab abcdefgh", 45), (Lines{"ab", "abcd", "efgh"}));
  // Even when no character fits, each line takes one, so breaking always moves forward.
  EXPECT_EQ(Break("abc", 5), (Lines{"a", "b", "c"}));
}

TEST(BreakLines, BreaksBetweenCjkCharactersButNotBeforeClosingMarks) {
  EXPECT_EQ(Break("日本語です", 30), (Lines{"日本語", "です"}));
  // Two characters would fill the 20 units, but the full stop would then open the next line, so
  // the break moves back and takes one character along with it.
  EXPECT_EQ(Break("ああ。", 20), (Lines{"あ", "あ。"}));
}

// ---- direction ----

TEST(VisualRuns, ArabicLineRunsRightToLeftWithDigitsLeftToRight) {
  std::string line = "مرحبا 123";  // five letters (10 bytes), a space, three digits
  EXPECT_TRUE(eng::IsRtlLine(line));
  auto runs = eng::VisualRuns(line);
  // Stops here on a wrong count, since the checks below index the runs.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (eng::DirectionRun{11, 14, false}));  // the digits come first, on the left
  // The space at byte 10 goes with the Arabic run. Runs are listed from left to right on screen,
  // so their byte offsets need not rise.
  EXPECT_EQ(runs[1], (eng::DirectionRun{0, 11, true}));
}

TEST(VisualRuns, ArabicWordInsideLatinText) {
  std::string line = "Hi مرحبا!";
  // The line as a whole reads left to right, so its runs keep their order in the text, and the
  // final mark joins the Latin side instead of the Arabic word.
  EXPECT_FALSE(eng::IsRtlLine(line));
  auto runs = eng::VisualRuns(line);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], (eng::DirectionRun{0, 3, false}));
  EXPECT_EQ(runs[1], (eng::DirectionRun{3, 13, true}));
  EXPECT_EQ(runs[2], (eng::DirectionRun{13, 14, false}));
}

// ---- fonts and layout ----

class FontTest : public ::testing::Test {
 protected:
  // The language is shared by the whole process; without this reset, a test that sets Japanese or
  // Arabic would change the fonts of those after it.
  void TearDown() override { eng::Fonts::SetLanguage("en"); }
};

TEST_F(FontTest, LanguageCodesNormalise) {
  EXPECT_EQ(eng::Fonts::NormalizeLanguage("zh_CN"), "zh-cn");
  // The script subtag for traditional characters maps to the Taiwan code, beyond the changes of
  // case and separator.
  EXPECT_EQ(eng::Fonts::NormalizeLanguage("zh-Hant"), "zh-tw");
  EXPECT_EQ(eng::Fonts::NormalizeLanguage("PT"), "pt");
}

TEST_F(FontTest, JapaneseHasGlyphsNotTofu) {
  auto& fonts = eng::Fonts::Get();
  const eng::FontFace* ja = fonts.Primary("ja", false);
  ASSERT_NE(ja, nullptr);
  EXPECT_TRUE(fonts.Provides(ja, U'日'));
  EXPECT_TRUE(fonts.Provides(ja, U'ス'));
  eng::Fonts::SetLanguage("ja");
  eng::TextRequest req;
  req.text = "日本語";
  req.px = 40;
  // The request names no language, so the layout takes the one set just above.
  eng::TextLayout layout = eng::LayoutText(req);
  // Three full-width glyphs are about three ems wide.
  EXPECT_GT(layout.width, 100);
  EXPECT_LT(layout.width, 140);
  // A single run means no character had to fall back to another face.
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_EQ(layout.runs[0].face, ja);
}

TEST_F(FontTest, CjkFallsBackInsideLatinText) {
  auto& fonts = eng::Fonts::Get();
  eng::TextRequest req;
  req.text = "Hi 日本";
  req.px = 40;
  req.language = "en";
  eng::TextLayout layout = eng::LayoutText(req);
  // The text splits where the Latin face has no glyphs, and each part keeps its own face.
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[0].face, fonts.Primary("en", false));
  EXPECT_TRUE(fonts.Provides(layout.runs[1].face, U'日'));
  // Two full-width glyphs at 40 pixels come to about 80; 70 leaves room for the font's own
  // spacing.
  EXPECT_GT(layout.runs[1].w, 70);
}

TEST_F(FontTest, ArabicShapesRightToLeftWithLatinDigits) {
  auto& fonts = eng::Fonts::Get();
  eng::Fonts::SetLanguage("ar");
  eng::TextRequest req;
  req.text = "مرحبا 123";
  req.px = 40;
  eng::TextLayout layout = eng::LayoutText(req);
  ASSERT_EQ(layout.runs.size(), 2u);
  const eng::PlacedRun& digits = layout.runs[0];
  const eng::PlacedRun& word = layout.runs[1];
  EXPECT_EQ(digits.text, "123");
  // The digits come from the Latin face even though the language is Arabic.
  EXPECT_EQ(digits.face, fonts.Latin(false));
  EXPECT_TRUE(word.rtl);
  EXPECT_TRUE(word.face->rtl);
  EXPECT_LT(digits.x, word.x);  // digits on the left of the word
  eng::TextSurfaces s = eng::RenderLayout(layout);
  ASSERT_NE(s.plain, nullptr);
  // Without colour tags there is no second surface, so only the plain one needs freeing.
  EXPECT_EQ(s.colored, nullptr);
  int inked = 0;
  for (int y = 0; y < s.plain->h; ++y)
    for (int x = word.x; x < word.x + word.w; ++x)
      if ((static_cast<uint32_t*>(s.plain->pixels)[y * s.plain->pitch / 4 + x] >> 24) > 128)
        ++inked;
  // Counts pixels more than half opaque within the word's columns, which shows that the shaped
  // letters were really drawn and not just given a width.
  EXPECT_GT(inked, 100);
  SDL_FreeSurface(s.plain);
}

// The ink rows of a rendered block: the first and one past the last row with a pixel over half.
std::pair<int, int> InkRows(const eng::TextLayout& layout) {
  // Only the plain surface is searched, so text inside colour tags would not count as ink. Both
  // surfaces belong to the caller and are freed here.
  eng::TextSurfaces s = eng::RenderLayout(layout);
  // Both stay at -1 when nothing is inked.
  int top = -1, bottom = -1;
  if (!s.plain) return {top, bottom};
  for (int y = 0; y < s.plain->h; ++y)
    for (int x = 0; x < s.plain->w; ++x)
      if ((static_cast<uint32_t*>(s.plain->pixels)[y * s.plain->pitch / 4 + x] >> 24) > 128) {
        // Rows are read from the top down, so the first hit fixes the top while the bottom keeps
        // moving to one past the latest hit.
        if (top < 0) top = y;
        bottom = y + 1;
      }
  SDL_FreeSurface(s.plain);
  if (s.colored) SDL_FreeSurface(s.colored);
  return {top, bottom};
}

TEST_F(FontTest, ArabicIsAsLargeAsLatinAtTheSameSize) {
  auto& fonts = eng::Fonts::Get();
  eng::TextRequest latin;
  latin.text = "Score 123";
  latin.px = 100;
  latin.language = "en";
  // Copied so that both requests share the size of 100 and differ only in text and language.
  eng::TextRequest arabic = latin;
  arabic.text = "النقاط 123";
  arabic.language = "ar";
  const eng::TextLayout en = eng::LayoutText(latin);
  const eng::TextLayout ar = eng::LayoutText(arabic);
  EXPECT_EQ(ar.height, en.height) << "one Arabic line takes the Latin line box";

  // In a box made for the Latin line, best fit keeps the full size, digits included.
  arabic.bestFit = true;
  arabic.minPx = 40;
  arabic.fitWidth = 2000;
  // The box is exactly one Latin line high, so an Arabic line even slightly taller would make best
  // fit go below 100.
  arabic.fitHeight = float(en.height);
  EXPECT_EQ(eng::LayoutText(arabic).px, 100);

  // The teeth of seen stand as tall as a Latin x above the shared baseline.
  const int baseline = TTF_FontAscent(fonts.At(fonts.Latin(false), 100));
  eng::TextRequest xs = latin;
  xs.text = "xxx";
  eng::TextRequest seens = arabic;
  // The copied request still has best fit on; it is turned off so that both samples are measured
  // at 100.
  seens.bestFit = false;
  seens.text = "سسس";
  const eng::TextLayout xLayout = eng::LayoutText(xs);
  const eng::TextLayout seenLayout = eng::LayoutText(seens);
  // Rows count down from the top of the texture, which begins with the padding, so the baseline
  // lies at ascent plus padding. With an ascent of 90, a padding of 10 and first ink at row 50,
  // the letters would stand 50 high.
  const float xHeight = float(baseline + xLayout.padTop - InkRows(xLayout).first);
  // Uses the Latin baseline on purpose: the result is right only if Arabic text sits on that same
  // line.
  const float body = float(baseline + seenLayout.padTop - InkRows(seenLayout).first);
  EXPECT_NEAR(body / xHeight, 1.f, 0.12f) << "body " << body << ", x-height " << xHeight;
  // Nothing of the enlarged letters is cut: the ink stays inside the texture's margins.
  auto [top, bottom] = InkRows(seenLayout);
  // Row 0 must be free of ink. This also fails if no ink was found, as the top is then -1.
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, seenLayout.height + seenLayout.padTop + seenLayout.padBottom);
}

TEST_F(FontTest, WrappingAndBestFit) {
  eng::TextRequest req;
  req.text = "one two three four";
  req.px = 40;
  eng::TextLayout one = eng::LayoutText(req);
  EXPECT_EQ(one.lineCount, 1);
  // At 60 percent of the full width the four words need two lines but not three.
  req.wrapWidth = one.width * 0.6f;
  eng::TextLayout two = eng::LayoutText(req);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_LE(two.width, req.wrapWidth);
  EXPECT_GT(two.height, one.height);

  // With wrapping off, best fit can meet the narrower box only by shrinking the text.
  req.wrapWidth = 0;
  req.bestFit = true;
  req.minPx = 8;
  req.fitWidth = one.width * 0.5f;
  // High enough for a line at 40, so the width alone decides the size.
  req.fitHeight = 200;
  eng::TextLayout fit = eng::LayoutText(req);
  EXPECT_LT(fit.px, 40);
  // Half the width calls for about half of 40, that is 20; going down to 18 allows for glyph
  // widths that don't scale evenly. A lower result would mean more shrinking than the box needs.
  EXPECT_GE(fit.px, 18);
  EXPECT_LE(fit.width, req.fitWidth);
}

TEST_F(FontTest, ColouredRunsRenderApartFromTheTintedOnes) {
  eng::TextRequest req;
  req.text = "ab<color=#ff0000>cd</color>";
  req.px = 40;
  eng::TextLayout layout = eng::LayoutText(req);
  ASSERT_EQ(layout.runs.size(), 2u);
  eng::TextSurfaces s = eng::RenderLayout(layout);
  ASSERT_NE(s.plain, nullptr);
  ASSERT_NE(s.colored, nullptr);
  bool red = false;
  auto* px = static_cast<uint32_t*>(s.colored->pixels);
  // The pitch is in bytes, so dividing by 4 gives 32-bit pixels, including any padding at the row
  // ends. One fully opaque pure red pixel is enough, because the smoothed edges are only partly
  // opaque.
  for (int i = 0; i < s.colored->h * s.colored->pitch / 4; ++i)
    if ((px[i] >> 24) == 255 && (px[i] & 0xFFFFFF) == 0xFF0000) red = true;
  EXPECT_TRUE(red);
  SDL_FreeSurface(s.plain);
  SDL_FreeSurface(s.colored);
}

// ---- the widget ----

class TextWidgetTest : public render_test::RenderFixture {};

TEST_F(TextWidgetTest, KeepsMarkupAndDrawsColouredRuns) {
  auto* text = eng::Node::New<eng::Text>(root.get(), "label", "<color=#00ff00>GO</color> go");
  text->SetSize(600, 200);
  text->SetFontSize(120);
  EXPECT_EQ(text->text(), "<color=#00ff00>GO</color> go");
  EXPECT_EQ(text->PlainText(), "GO go");
  // Tints only the untagged letters; the tagged ones must keep their green and not be multiplied
  // by red.
  text->SetColor({1, 0, 0, 1});
  auto f = Draw();
  int green = 0, red = 0;
  for (int x = -300; x < 300; x += 2)
    for (int y = -60; y < 60; y += 2) {
      render_test::Rgba c = f->At(float(x), float(y));
      // The narrow tolerance leaves out edge pixels mixed with the background, so only the solid
      // parts of letters are counted.
      if (Near(c, 0, 255, 0, 10)) ++green;
      if (Near(c, 255, 0, 0, 10)) ++red;
    }
  EXPECT_GT(green, 50);
  EXPECT_GT(red, 50);
}

TEST_F(TextWidgetTest, AlignmentPlacesTheBlockInsideTheRectangle) {
  auto* text = eng::Node::New<eng::Text>(root.get(), "label", "IIII");
  text->SetSize(800, 200);
  text->SetFontSize(80);
  text->SetAlignment(eng::HAlign::Left);
  text->SetVerticalAlignment(eng::VAlign::Top);
  // Holds the same string and font size as the widget, so the measured block tells where its ink
  // should end.
  eng::TextDraw draw;
  draw.text = "IIII";
  draw.fontSize = 80;
  eng::Vec2 block = window->context().MeasureText(draw, text->LocalToWorld(), text->LocalRect());
  EXPECT_GT(block.x, 40);
  EXPECT_LT(block.x, 400);
  auto f = Draw();
  // Samples every second unit and counts those with a bright red channel, which sets the text
  // apart from the black background.
  auto inkIn = [&](float x0, float x1, float y0, float y1) {
    int n = 0;
    for (float x = x0; x < x1; x += 2)
      for (float y = y0; y < y1; y += 2)
        if (f->At(x, y).r > 128) ++n;
    return n;
  };
  // The rectangle spans -400 to 400 across and -100 to 100 up, with y growing upwards, so the top
  // left block begins at -400 and hangs down from 100.
  EXPECT_GT(inkIn(-400, -400 + block.x, 0, 100), 20);  // top left
  EXPECT_EQ(inkIn(0, 400, -100, 100), 0);              // nothing on the right
  EXPECT_EQ(inkIn(-400, 0, -100, -10), 0);             // nothing low
  EXPECT_GT(text->PreferredSize().x, 40);
}

TEST_F(TextWidgetTest, RightToLeftSwapsTheSidesOfAlignedTexts) {
  auto* text = eng::Node::New<eng::Text>(root.get(), "label", "IIII");
  text->SetSize(800, 200);
  text->SetFontSize(80);
  text->SetAlignment(eng::HAlign::Left);
  // Draws a new frame on each call, so every count reflects the language and alignment set just
  // before it. The middle 200 units are left out, which keeps centred text from counting on either
  // side.
  auto inkOnSide = [&](bool left) {
    auto f = Draw();
    int n = 0;
    for (float x = left ? -400.f : 100.f; x < (left ? -100.f : 400.f); x += 2)
      for (float y = -100; y < 100; y += 2)
        if (f->At(x, y).r > 128) ++n;
    return n;
  };
  EXPECT_GT(inkOnSide(true), 20);
  EXPECT_EQ(inkOnSide(false), 0);
  // The text stays Latin and the widget is not touched, so the swap comes from the language alone
  // and has to show in the very next frame.
  eng::Fonts::SetLanguage("ar");
  EXPECT_EQ(inkOnSide(true), 0);
  EXPECT_GT(inkOnSide(false), 20);
  text->SetAlignment(eng::HAlign::Center);
  EXPECT_EQ(inkOnSide(false), 0) << "centred texts stay centred";
  // This fixture's TearDown does not reset the language, so the test does it itself. The checks
  // above don't end the test when they fail, so this line is still reached.
  eng::Fonts::SetLanguage("en");
}

}  // namespace
