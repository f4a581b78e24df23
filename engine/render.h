// Drawing: the DrawContext that widgets draw through (quads, sprites, text, clips) over an
// SDL_Renderer, and the TreeRenderer that walks the node roots.
#pragma once

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/text_layout.h"

namespace eng {

class Node;
class Resources;

// A pixel rectangle of the render target (y down).
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones, and the
// side whose middle a radial fill starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

// The part of a sprite or quad that is shown: bars and rings.
struct Fill {
  FillMethod method = FillMethod::None;
  float amount = 1.f;  // 0..1
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;  // radial fills
};

// A text to draw into a node's rectangle (sizes in canvas units).
struct TextDraw {
  std::string text;
  bool rich = true;
  float fontSize = 32.f;
  bool bold = false;
  bool wrap = true;  // wrap at the rectangle's width
  bool bestFit = false;
  float minFontSize = 10.f;
  float lineSpacing = 1.f;
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  std::string language;  // empty: the current one
};

class DrawContext {
 public:
  explicit DrawContext(SDL_Renderer* renderer, Resources* resources = nullptr);
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  // The target (its pixel size), the viewport inside it that shows the canvas, and the canvas size
  // in design units. target may be null (draw to the renderer's default target).
  void SetTarget(SDL_Texture* target, int width, int height, PixelRect viewport, Vec2 canvas);

  // Clears the target: the letterbox bars dark and the canvas with the background.
  void BeginFrame(Color background = Color::Black(), Color bars = Color::Hex(0x101014));
  // The same for one region of the target: drawing stays inside it, the rest is kept.
  void BeginFrame(Color background, Color bars, const PixelRect& region);
  // Draws on inside region over what the target holds there, without clearing it.
  void ContinueFrame(const PixelRect& region);

  // While measuring, primitives draw nothing and only add where they would land (within the clip)
  // to the drawn box.
  void BeginMeasure();
  void EndMeasure() { measuring_ = false; }
  // Where the primitives measured since the last call land (target pixels), and starts anew.
  // scaledCopy: whether one of them was a scaled picture on an upright rectangle, which must be
  // redrawn whole or not at all to look the same.
  Box TakeDrawnBox(bool* scaledCopy = nullptr) {
    Box box = drawn_;
    drawn_ = {};
    if (scaledCopy) *scaledCopy = scaledCopy_;
    scaledCopy_ = false;
    return box;
  }

  // ---- primitives (world = canvas-space affine of the node, local = rectangle in its space) ----
  void FillQuad(const Affine& world, const Rect& local, Color color);
  // radius in local units; corners are circular arcs.
  void FillRoundedRect(const Affine& world, const Rect& local, float radius, Color color);
  // Draws the sprite stretched over local, tinted (multiplied) by tint. A missing sprite draws
  // nothing.
  void DrawSprite(const std::string& path, const Affine& world, const Rect& local, Color tint,
                  const Fill& fill = {});
  // A texture over local; uv is the texture's part (0..1, v down). A null texture fills with the
  // tint alone (plain bars and rings).
  void DrawTexture(SDL_Texture* texture, const Affine& world, const Rect& local, Color tint,
                   const Rect& uv = {0, 0, 1, 1}, const Fill& fill = {});
  // Text laid out in local at the real pixel size; colour tints the text's own runs, alpha fades
  // all of it.
  void DrawText(const TextDraw& text, const Affine& world, const Rect& local, Color color);
  // The text's block size in local units for this transform, and the pixel size used (best fit may
  // shrink it). Zero when nothing would be drawn.
  Vec2 MeasureText(const TextDraw& text, const Affine& world, const Rect& local,
                   int* usedPx = nullptr);

  // Axis-aligned clips (the world bounding box of a node's rectangle), nested by intersection.
  void PushClip(const Affine& world, const Rect& local);
  void PopClip();
  // True when the current clip shows nothing: drawing can be skipped.
  bool ClipEmpty() const;

  // ---- the target and the canvas mapping ----
  int width() const { return width_; }  // target pixels
  int height() const { return height_; }
  float PixelsPerUnit() const { return scale_; }
  const Affine& CanvasToPixel() const { return canvasToPixel_; }
  Vec2 canvasSize() const { return canvas_; }
  PixelRect viewport() const { return viewport_; }

  SDL_Renderer* renderer() const { return renderer_; }
  // The texture frames are drawn into (null: the renderer's own target).
  SDL_Texture* target() const { return target_; }
  // A second texture of the target's size that keeps a picture between frames; null where frames
  // are not drawn into a texture. Made on first use, anew after a change of size.
  SDL_Texture* KeepTexture();
  SpriteCache& sprites() { return sprites_; }
  TextCache& texts() { return texts_; }
  // Draw calls issued since BeginFrame.
  int drawCalls() const { return drawCalls_; }

 private:
  void Geometry(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni);
  bool OffClip(const Affine& full, const Rect& local) const;
  // Fills local as a pixel rectangle when the transform keeps it axis-aligned.
  bool FillAxisRect(const Affine& full, const Rect& local, SDL_Color c);
  // Copies the piece of a texture drawn over local as a rectangle when the transform keeps it
  // axis-aligned and unmirrored: the software blitter's copy instead of two triangles.
  bool CopyAxisRect(SDL_Texture* texture, const Affine& full, const Rect& local, const Rect& uv,
                    const Rect& piece, SDL_Color c);
  // A rounded rectangle of an axis-aligned transform from rectangles and cached disc corners.
  bool FillAxisRounded(const Affine& full, const Rect& box, float pixelRadius, SDL_Color c);
  // Cuts a scaled copy to the clip rectangle; false when nothing is left.
  bool CutToClip(SDL_Rect& src, SDL_Rect& dst) const;
  void ApplyClip();
  // Adds a primitive's pixel bounds, cut to the clip, to the drawn box.
  void AddDrawn(float x0, float y0, float x1, float y1);
  const TextRequest& RequestFor(const TextDraw& text, const Affine& world, const Rect& local,
                                float* pixelScale);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  PixelRect viewport_;
  Vec2 canvas_{1080, 1920};
  float scale_ = 1.f;
  Affine canvasToPixel_;
  std::vector<PixelRect> clips_;
  // Scratch of the shapes built per draw (rounded rectangles, radial fills) and of the text
  // request; they keep their capacity from frame to frame.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<float> angles_;
  std::vector<SDL_Vertex> splitVertices_;  // triangles split for the software blitter
  std::vector<int> splitIndices_;
  TextRequest request_;
  SpriteCache sprites_;
  TextCache texts_;
  int drawCalls_ = 0;
  SDL_Texture* keep_ = nullptr;
  int keepW_ = 0;
  int keepH_ = 0;
  bool measuring_ = false;
  bool scaledCopy_ = false;
  Box drawn_;
  PixelRect region_;  // the part of the target this frame redraws
};

// Draws node trees depth first in child order: inactive nodes and subtrees of alpha 0 or scale 0
// are skipped, alpha multiplies down, clipping nodes clip their children to their rectangle.
class TreeRenderer {
 public:
  // Clears the target, then draws the roots bottom first (scene, persistent, overlay).
  void Render(DrawContext& dc, std::span<Node* const> roots);
  void Render(DrawContext& dc, std::initializer_list<Node*> roots) {
    Render(dc, std::span<Node* const>(roots.begin(), roots.size()));
  }
  // Redraws only region of the target, over what it already holds.
  void Render(DrawContext& dc, std::span<Node* const> roots, const PixelRect& region);
  // Draws one subtree with its parent's world transform and alpha, without clearing.
  void Draw(DrawContext& dc, Node* node, const Affine& parentWorld, float parentAlpha);

  Color background = Color::Black();
  Color bars = Color::Hex(0x101014);
  // Nodes whose DrawSelf ran in the last Render.
  int drawnNodes() const { return drawnNodes_; }

 private:
  int drawnNodes_ = 0;
};

// Widgets that look different while held (a pressed button) adjust the transform their subtree is
// drawn with; the node's own transform, and so hit testing, stays as it is.
class DrawAdjust {
 public:
  virtual ~DrawAdjust() = default;
  // Multiplied after the node's local transform (applies in its local space).
  virtual Affine DrawTransform() const = 0;
};

}  // namespace eng
