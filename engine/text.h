// Text: a string drawn into the node's rectangle with alignment, wrapping, best fit, line spacing,
// bold, and the rich-text colour tags; rasterised at the real pixel size.
#pragma once

#include <string>

#include "engine/colored.h"
#include "engine/node.h"
#include "engine/render.h"

namespace eng {

class Text : public Node, public Colored {
 public:
  explicit Text(std::string text = {});

  // The string as set, markup included.
  const std::string& text() const { return draw_.text; }
  void SetText(std::string text);
  // The shown characters: the string without its markup.
  std::string PlainText() const;

  Color color() const override { return color_; }
  void SetColor(Color c) override;

  // Canvas units (the em size).
  float fontSize() const { return draw_.fontSize; }
  void SetFontSize(float size);
  HAlign alignment() const { return draw_.align; }
  void SetAlignment(HAlign a);
  VAlign verticalAlignment() const { return draw_.valign; }
  void SetVerticalAlignment(VAlign a);
  // Wraps lines at the rectangle's width (on by default).
  bool wrap() const { return draw_.wrap; }
  void SetWrap(bool w);
  // Shrinks the font (down to minSize) until the text fits the rectangle.
  bool bestFit() const { return draw_.bestFit; }
  float minFontSize() const { return draw_.minFontSize; }
  void SetBestFit(bool on, float minSize = 10.f);
  float lineSpacing() const { return draw_.lineSpacing; }
  void SetLineSpacing(float spacing);
  bool bold() const { return draw_.bold; }
  void SetBold(bool b);
  // Whether <color> and <b> tags are read (on by default).
  bool richText() const { return draw_.rich; }
  void SetRichText(bool r);
  // A language of its own (a language list shows each name in its script); empty: the current.
  const std::string& language() const { return draw_.language; }
  void SetLanguage(std::string code);

  // The laid-out text's size in canvas units at scale 1 (wrapped at the rectangle's width when
  // wrapping; best fit not applied).
  Vec2 PreferredSize() const;

  // What DrawSelf draws, for measuring (DrawContext::MeasureText).
  const TextDraw& drawRequest() const { return draw_; }

  void DrawSelf(DrawContext& dc, const Affine& world, float alpha) override;

 private:
  TextDraw draw_;
  Color color_ = Color::White();
};

}  // namespace eng
