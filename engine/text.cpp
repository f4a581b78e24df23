// Text widget setters and drawing.
#include "engine/text.h"

#include <cmath>

#include "engine/text_layout.h"

namespace eng {

// Keeps the text and its style in draw_ and calls Touch when a setter changes them. DrawSelf
// passes draw_ on to the DrawContext, while PreferredSize copies the same fields into a
// TextRequest and lays it out without drawing.
Text::Text(std::string text) {
  draw_.text = std::move(text);
}

void Text::SetText(std::string text) {
  if (text == draw_.text) return;
  draw_.text = std::move(text);
  Touch();
}

std::string Text::PlainText() const {
  // Both parsers drop carriage returns, so the result can differ from text() even without markup.
  return draw_.rich ? ParseRichText(draw_.text).plain : PlainRichText(draw_.text).plain;
}

void Text::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Touch();
}

void Text::SetFontSize(float size) {
  if (size == draw_.fontSize) return;
  draw_.fontSize = size;
  Touch();
}

void Text::SetAlignment(HAlign a) {
  draw_.align = a;
  Touch();
}

void Text::SetVerticalAlignment(VAlign a) {
  draw_.valign = a;
  Touch();
}

void Text::SetWrap(bool w) {
  draw_.wrap = w;
  Touch();
}

void Text::SetBestFit(bool on, float minSize) {
  draw_.bestFit = on;
  draw_.minFontSize = minSize;
  Touch();
}

void Text::SetLineSpacing(float spacing) {
  draw_.lineSpacing = spacing;
  Touch();
}

void Text::SetBold(bool b) {
  draw_.bold = b;
  Touch();
}

void Text::SetRichText(bool r) {
  draw_.rich = r;
  Touch();
}

void Text::SetLanguage(std::string code) {
  draw_.language = std::move(code);
  Touch();
}

Vec2 Text::PreferredSize() const {
  TextRequest req;
  req.text = draw_.text;
  req.rich = draw_.rich;
  // Layout works in whole pixels: a font size of 12.5 is measured at 13.
  req.px = static_cast<int>(std::lround(draw_.fontSize));
  req.bold = draw_.bold;
  req.wrapWidth = draw_.wrap ? LocalRect().w : 0.f;
  req.lineSpacing = draw_.lineSpacing;
  req.align = draw_.align;
  req.language = draw_.language;
  TextLayout layout = LayoutText(req);
  return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

void Text::DrawSelf(DrawContext& dc, const Affine& world, float alpha) {
  Color c = color_;
  // The inherited alpha multiplies the text's own: 0.5 under 0.5 draws at 0.25.
  c.a *= alpha;
  if (c.a <= 0.f || draw_.text.empty()) return;
  dc.DrawText(draw_, world, LocalRect(), c);
}

}  // namespace eng
