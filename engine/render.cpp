// The draw context over SDL_RenderGeometry and the tree renderer.
#include "engine/render.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace eng {

namespace {

// Each channel is clamped to 0..1 before scaling, so a colour outside that range saturates instead
// of wrapping round in the Uint8; 0.5 becomes lround(127.5) = 128.
SDL_Color ToSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The position leaves here already in target pixels, so SDL needs no transform of its own. The
// texture coordinates stay 0 for untextured shapes.
SDL_Vertex Vertex(const Affine& full, Vec2 local, SDL_Color color, float u = 0.f, float v = 0.f) {
  Vec2 p = full.Apply(local);
  return {{p.x, p.y}, color, {u, v}};
}

// Given (a, b) of a transform it yields the pixels per local unit along x, given (c, d) those
// along y. Signs are lost, so a mirrored axis still has a positive length.
float AxisLength(float x, float y) {
  return std::sqrt(x * x + y * y);
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Pixel bounds of a local rectangle under a transform: min x, min y, max x, max y.
void Bounds(const Affine& full, const Rect& r, float out[4]) {
  // All four corners are needed, because under a rotation any of them can be the outermost one.
  Vec2 c[4] = {full.Apply({r.x, r.y}), full.Apply({r.x + r.w, r.y}),
               full.Apply({r.x + r.w, r.y + r.h}), full.Apply({r.x, r.y + r.h})};
  out[0] = out[2] = c[0].x;
  out[1] = out[3] = c[0].y;
  for (const Vec2& p : c) {
    out[0] = std::min(out[0], p.x);
    out[1] = std::min(out[1], p.y);
    out[2] = std::max(out[2], p.x);
    out[3] = std::max(out[3], p.y);
  }
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, Resources* resources)
    : renderer_(renderer), sprites_(renderer, resources), texts_(renderer) {}

// This must run while the renderer still exists, since SDL frees a renderer's textures along with
// it. The target texture is not destroyed here.
DrawContext::~DrawContext() {
  if (keep_) SDL_DestroyTexture(keep_);
}

// Creates the texture on first use and again whenever the target's size has changed. Returns null
// when no target texture is set or creation fails; after a failure keep_ is null, so the next call
// tries again.
SDL_Texture* DrawContext::KeepTexture() {
  if (!target_) return nullptr;
  if (keep_ && keepW_ == width_ && keepH_ == height_) return keep_;
  if (keep_) SDL_DestroyTexture(keep_);
  keep_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                            height_);
  // Without blending, a copy of this texture replaces what it lands on, alpha included.
  if (keep_) SDL_SetTextureBlendMode(keep_, SDL_BLENDMODE_NONE);
  keepW_ = width_;
  keepH_ = height_;
  return keep_;
}

// Only records the target and its mapping; SDL is switched to it by BeginFrame or ContinueFrame,
// so one of them must follow before anything is drawn.
void DrawContext::SetTarget(SDL_Texture* target, int width, int height, PixelRect viewport,
                            Vec2 canvas) {
  target_ = target;
  width_ = width;
  height_ = height;
  viewport_ = viewport;
  canvas_ = canvas;
  // The width alone sets the scale for both axes. With a 1920x1080 canvas in a 960x540 viewport at
  // the origin the scale is 0.5, and canvas point (100, 100) lands on pixel (480 + 50, 270 - 50) =
  // (530, 220).
  scale_ = canvas.x > 0.f ? static_cast<float>(viewport.w) / canvas.x : 1.f;
  // Canvas origin at the viewport's centre, y up; pixels y down.
  canvasToPixel_ = {
      scale_, 0.f, 0.f, -scale_, viewport.x + viewport.w * 0.5f, viewport.y + viewport.h * 0.5f};
}

void DrawContext::BeginFrame(Color background, Color bars) {
  BeginFrame(background, bars, {0, 0, width_, height_});
}

void DrawContext::BeginFrame(Color background, Color bars, const PixelRect& region) {
  SDL_SetRenderTarget(renderer_, target_);
  SDL_Rect area{region.x, region.y, region.w, region.h};
  // Replaces whatever clip earlier drawing left behind, which would otherwise cut the fills below.
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The bars show only where the viewport leaves room; filling under it would fill every pixel
  // twice.
  if (viewport_.x > 0 || viewport_.y > 0 || viewport_.w < width_ || viewport_.h < height_) {
    SDL_Color b = ToSdl(bars);
    // The alpha is fixed at 255 whatever the colour says, and blending is off, so cleared pixels
    // are opaque.
    SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, 255);
    SDL_RenderFillRect(renderer_, &area);
  }
  SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  // Empty when the region touches nothing but the bars; then the background is not filled at all.
  const PixelRect shown = Intersect(viewport_, region);
  SDL_Rect vp{shown.x, shown.y, shown.w, shown.h};
  if (shown.w > 0 && shown.h > 0) SDL_RenderFillRect(renderer_, &vp);
  // These two steps happen once per frame. ContinueFrame leaves them out, so a further region
  // drawn through it adds to the same draw call count.
  sprites_.BeginFrame();
  drawCalls_ = 0;
  ContinueFrame(region);
}

// Gets the context ready for drawing without clearing anything: it binds the target again, drops
// the clips of earlier drawing and restarts the record of the drawn area.
void DrawContext::ContinueFrame(const PixelRect& region) {
  SDL_SetRenderTarget(renderer_, target_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Clips decide how shapes are cut, as in a whole frame; the region only masks pixels, so a
  // redrawn region matches a whole redraw.
  region_ = Intersect(viewport_, region);
  // The viewport is the bottom entry of the clip stack, and PopClip never removes it.
  clips_.assign(1, viewport_);
  ApplyClip();
  drawn_ = {};
}

// From here on the drawing methods send nothing to the renderer; they add their pixel boxes to
// drawn_ and may set scaledCopy_. The region becomes the whole viewport, so that the region of an
// earlier redraw does not make OffClip drop shapes from the measurement.
void DrawContext::BeginMeasure() {
  measuring_ = true;
  region_ = viewport_;
  clips_.assign(1, viewport_);
  drawn_ = {};
  scaledCopy_ = false;
}

// The box is cut to the current clip first, so the record holds only what would show. A child
// reaching out of a clipping parent does not enlarge it.
void DrawContext::AddDrawn(float x0, float y0, float x1, float y1) {
  const PixelRect& c = clips_.empty() ? viewport_ : clips_.back();
  drawn_.Add({std::max(x0, float(c.x)), std::max(y0, float(c.y)), std::min(x1, float(c.x + c.w)),
              std::min(y1, float(c.y + c.h))});
}

// SDL receives the overlap of the top clip and the region. When that is empty its old clip stays
// in force, so the drawing methods must test OffClip before they draw.
void DrawContext::ApplyClip() {
  const PixelRect r = Intersect(clips_.empty() ? viewport_ : clips_.back(), region_);
  if (r.w <= 0 || r.h <= 0 || measuring_) return;  // nothing is drawn under an empty clip
  SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

// Also true when the clip itself has a size but lies wholly outside the region being redrawn,
// which lets the tree renderer skip a subtree.
bool DrawContext::ClipEmpty() const {
  if (clips_.empty()) return false;
  const PixelRect shown = Intersect(clips_.back(), region_);
  return shown.w <= 0 || shown.h <= 0;
}

// Tests the pixel bounds of the transformed rectangle, so a rotated shape may be kept although
// only its bounding box meets the clip. A shape that merely touches the edge is kept too: with a
// clip over x 0..100, one starting at 100 is not off.
bool DrawContext::OffClip(const Affine& full, const Rect& local) const {
  if (clips_.empty()) return false;
  if (ClipEmpty()) return true;
  float b[4];
  Bounds(full, local, b);
  const PixelRect c = Intersect(clips_.back(), region_);
  return b[2] < c.x || b[3] < c.y || b[0] > c.x + c.w || b[1] > c.y + c.h;
}

namespace {

// Colour and texture coordinates are blended along with the position, so a vertex made by cutting
// carries the values the uncut triangle has at that point. The byte difference is taken as an int
// and may be negative: 200 to 100 at t = 0.5 gives 150.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float p, float q) { return p + (q - p) * t; };
  auto mixByte = [t](Uint8 p, Uint8 q) { return static_cast<Uint8>(std::lround(p + (q - p) * t)); };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
           mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)},
          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// A convex polygon cut from a triangle: each of the four clip edges adds at most one vertex.
struct ClipPolygon {
  // Three corners plus at most four added ones make seven, so eight entries are enough.
  SDL_Vertex v[8];
  int n = 0;
};

// Sutherland-Hodgman: the part of a convex polygon inside an axis-aligned rectangle (empty when
// fewer than three vertices remain). Fixed storage: this runs per triangle piece of every frame.
ClipPolygon ClipToRect(ClipPolygon poly, float x0, float y0, float x1, float y1) {
  // Each edge: which coordinate (0 x, 1 y), the bound, and whether inside is above it.
  const struct {
    int axis;
    float bound;
    bool keepGreater;
  } edges[4] = {{0, x0, true}, {0, x1, false}, {1, y0, true}, {1, y1, false}};
  for (const auto& e : edges) {
    // Each edge works on the result of the one before and collects into a fresh polygon, because
    // its input is still being read.
    ClipPolygon out;
    auto coord = [&](const SDL_Vertex& p) { return e.axis == 0 ? p.position.x : p.position.y; };
    auto in = [&](const SDL_Vertex& p) {
      return e.keepGreater ? coord(p) >= e.bound : coord(p) <= e.bound;
    };
    for (int i = 0; i < poly.n; ++i) {
      const SDL_Vertex& a = poly.v[i];
      const SDL_Vertex& b = poly.v[(i + 1) % poly.n];
      if (in(a)) out.v[out.n++] = a;
      // The division cannot be by zero: one end is inside and the other is not, so their
      // coordinates differ. With a bound of 10, a at 4 and b at 16, t = 6 / 12 = 0.5. Adding the
      // crossing after a keeps the outline in order.
      if (in(a) != in(b)) out.v[out.n++] = Lerp(a, b, (e.bound - coord(a)) / (coord(b) - coord(a)));
    }
    poly = out;
    // An empty result has n = 0, for which SplitAndClip appends neither vertices nor indices.
    if (poly.n < 3) return {};
  }
  return poly;
}

// Half the budget at which SDL's triangle blitter overflows, for a margin.
constexpr float kSoftwareTriangleLimit = 524288.f;

// The longer side of the triangle's bounding box, in pixels.
float TriangleExtent(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  auto span = [](float p, float q, float r) { return std::max({p, q, r}) - std::min({p, q, r}); };
  return std::max(span(a.position.x, b.position.x, c.position.x),
                  span(a.position.y, b.position.y, c.position.y));
}

struct ClipBox {
  float x0, y0, x1, y1;
};

// Splits a triangle at its edges' midpoints until each piece is small enough, then cuts each piece
// to the box and appends it as a fan.
void SplitAndClip(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxExtent,
                  const ClipBox& box, std::vector<SDL_Vertex>& out, std::vector<int>& idx) {
  // Each level halves the extent, so the recursion ends for any positive limit. An extent of 3000
  // with a limit of 1024 goes to 1500 and then 750: two levels, 16 pieces.
  if (TriangleExtent(a, b, c) >= maxExtent) {
    SDL_Vertex ab = Lerp(a, b, 0.5f), bc = Lerp(b, c, 0.5f), ca = Lerp(c, a, 0.5f);
    SplitAndClip(a, ab, ca, maxExtent, box, out, idx);
    SplitAndClip(ab, b, bc, maxExtent, box, out, idx);
    SplitAndClip(ca, bc, c, maxExtent, box, out, idx);
    SplitAndClip(ab, bc, ca, maxExtent, box, out, idx);
    return;
  }
  ClipPolygon poly = ClipToRect({{a, b, c}, 3}, box.x0, box.y0, box.x1, box.y1);
  // Must be read before the vertices are appended, as the indices count from it. Five vertices at
  // base 10 give the triangles 10-11-12, 10-12-13 and 10-13-14.
  int base = static_cast<int>(out.size());
  for (int k = 2; k < poly.n; ++k) idx.insert(idx.end(), {base, base + k - 1, base + k});
  out.insert(out.end(), poly.v, poly.v + poly.n);
}

}  // namespace

// Everything the axis-aligned shortcuts turn down ends here. It measures, passes the mesh straight
// to SDL, or splits and cuts it first, and expects positions in target pixels and three indices
// per triangle.
void DrawContext::Geometry(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx,
                           int ni) {
  if (measuring_) {
    // With no vertices minmax_element would return the end pointer, which must not be read.
    if (nv <= 0) return;
    auto [xs, xe] = std::minmax_element(v, v + nv, [](const SDL_Vertex& p, const SDL_Vertex& q) {
      return p.position.x < q.position.x;
    });
    auto [ys, ye] = std::minmax_element(v, v + nv, [](const SDL_Vertex& p, const SDL_Vertex& q) {
      return p.position.y < q.position.y;
    });
    AddDrawn(xs->position.x, ys->position.y, xe->position.x, ye->position.y);
    // A scaled picture on an upright rectangle is blitted, and a blit cut by a region's edge
    // samples its picture shifted: such nodes are redrawn whole.
    if (texture && nv == 4 && v[0].position.y == v[1].position.y &&
        v[0].position.x == v[3].position.x) {
      // The drawn size is compared with that of the whole texture, so a quad showing only part of
      // its picture, such as a half fill, is marked as scaled too. That costs a larger redraw but
      // no wrong pixels.
      int tw = 0, th = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      const float w = xe->position.x - xs->position.x, h = ye->position.y - ys->position.y;
      if (std::abs(w - float(tw)) > 0.01f || std::abs(h - float(th)) > 0.01f) scaledCopy_ = true;
    }
    return;
  }
  if (!texture) {
    // Without a texture SDL takes the blend mode from the renderer; a textured mesh uses the mode
    // set on its texture. One translucent vertex is enough to need blending.
    bool opaque = std::all_of(v, v + nv, [](const SDL_Vertex& x) { return x.color.a == 255; });
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  // SDL's software renderer overflows (and can crash) on a textured triangle whose pixel extent
  // times the texture's size passes about 2^20, and mis-draws triangles reaching past the target;
  // such triangles are split and cut to the clip rectangle first.
  int tw = 0, th = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // A 1024-pixel texture allows triangles up to 524288 / 1024 = 512 pixels across. The inner max
  // avoids a division by zero when the size is unknown. Untextured shapes get a limit so large
  // that only the clip test below decides.
  const float maxExtent = texture ? kSoftwareTriangleLimit / std::max(1, std::max(tw, th)) : 1e9f;
  // The cut uses the clip and not the region: the geometry is then the same in a partial redraw,
  // and SDL's clip rectangle masks the rest.
  const PixelRect& c = clips_.empty() ? viewport_ : clips_.back();
  const float x0 = float(c.x), y0 = float(c.y), x1 = float(c.x + c.w), y1 = float(c.y + c.h);
  bool simple = std::all_of(v, v + nv, [&](const SDL_Vertex& p) {
    return p.position.x >= x0 && p.position.x <= x1 && p.position.y >= y0 && p.position.y <= y1;
  });
  // Runs only while every vertex lies inside the clip, and stops at the first triangle that is too
  // large.
  for (int t = 0; simple && t + 2 < ni; t += 3)
    simple = TriangleExtent(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]) < maxExtent;
  if (simple) {
    SDL_RenderGeometry(renderer_, texture, v, nv, idx, ni);
  } else {
    // Member vectors, so that their memory is reused from call to call.
    std::vector<SDL_Vertex>& out = splitVertices_;
    std::vector<int>& outIdx = splitIndices_;
    out.clear();
    outIdx.clear();
    for (int t = 0; t + 2 < ni; t += 3)
      SplitAndClip(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]], maxExtent, {x0, y0, x1, y1}, out,
                   outIdx);
    if (!outIdx.empty())
      SDL_RenderGeometry(renderer_, texture, out.data(), int(out.size()), outIdx.data(),
                         int(outIdx.size()));
  }
  ++drawCalls_;
}

// Returns false for a rotated or skewed transform, which tells the caller to draw triangles
// instead. The comparison is exact, so even a minute rotation takes that way.
bool DrawContext::FillAxisRect(const Affine& full, const Rect& local, SDL_Color c) {
  if (full.b != 0.f || full.c != 0.f) return false;
  // Two opposite corners are enough without rotation. Their order is not fixed, since the canvas
  // has y up and pixels have y down; hence the min and abs.
  Vec2 p0 = full.Apply({local.x, local.y}), p1 = full.Apply({local.x + local.w, local.y + local.h});
  SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
              std::abs(p1.y - p0.y)};
  if (measuring_) {
    AddDrawn(r.x, r.y, r.x + r.w, r.y + r.h);
    return true;
  }
  // The software renderer fills rectangles many times faster than triangles, opaque ones most.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &r);
  ++drawCalls_;
  return true;
}

// Draws piece, a part of local, where uv spans the whole of local. False means that the caller
// must use the geometry path; true means that the piece is dealt with, even if nothing was left to
// draw.
bool DrawContext::CopyAxisRect(SDL_Texture* texture, const Affine& full, const Rect& local,
                               const Rect& uv, const Rect& piece, SDL_Color c) {
  // Measuring takes the geometry path, which records the drawn box and marks scaled pictures.
  if (measuring_ || full.b != 0.f || full.c != 0.f) return false;
  // The corners and texture coordinates exactly as the geometry path computes them, so a quad
  // drawn either way covers the same pixels.
  auto u = [&](float x) { return uv.x + (local.w != 0.f ? (x - local.x) / local.w : 0.f) * uv.w; };
  auto v = [&](float y) {
    return uv.y + (1.f - (local.h != 0.f ? (y - local.y) / local.h : 0.f)) * uv.h;
  };
  const Vec2 p0 = full.Apply({piece.x, piece.y});
  const Vec2 p1 = full.Apply({piece.x + piece.w, piece.y + piece.h});
  // The smaller local y normally ends up lower on screen, so topFirst is usually false and the top
  // texture coordinate comes from piece.y + piece.h.
  const bool leftFirst = p0.x <= p1.x, topFirst = p0.y <= p1.y;
  const float uLeft = u(leftFirst ? piece.x : piece.x + piece.w);
  const float uRight = u(leftFirst ? piece.x + piece.w : piece.x);
  const float vTop = v(topFirst ? piece.y : piece.y + piece.h);
  const float vBottom = v(topFirst ? piece.y + piece.h : piece.y);
  // Mirrored pictures keep the general path.
  if (uRight < uLeft || vBottom < vTop) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // The left and top edges are truncated, and the size is measured from the truncated edge. Texels
  // 10.6 to 20.4 give x = 10 and a width of int(10.4) = 10.
  SDL_Rect src{static_cast<int>(uLeft * tw), static_cast<int>(vTop * th), 0, 0};
  src.w = static_cast<int>(uRight * tw - src.x);
  src.h = static_cast<int>(vBottom * th - src.y);
  ++drawCalls_;
  // Less than one texel counts as done; returning false would send the piece through the triangle
  // path.
  if (src.w <= 0 || src.h <= 0) return true;
  const float left = std::min(p0.x, p1.x), top = std::min(p0.y, p1.y);
  // The software renderer truncates the target rectangle; one that reaches past the target and
  // needs scaling would be scaled whole into a temporary picture first, so it is cut to the clip
  // here, the source in proportion (rounded as the blitter rounds it).
  SDL_Rect dst{static_cast<int>(left), static_cast<int>(top),
               static_cast<int>(std::max(p0.x, p1.x) - left),
               static_cast<int>(std::max(p0.y, p1.y) - top)};
  // The cache chooses which texture to copy from for this target size, with a source rectangle to
  // match. From here on only from.texture and from.src belong together.
  const SpriteCache::CopySource from = sprites_.ForCopy(texture, src, dst.w, dst.h);
  src = from.src;
  // Alpha and colour modulation stay on a texture after the copy, so they are set for each draw,
  // white and opaque tints included.
  SDL_SetTextureAlphaMod(from.texture, c.a);
  SDL_SetTextureColorMod(from.texture, c.r, c.g, c.b);
  const bool scaled = dst.w != src.w || dst.h != src.h;
  // Checked against the whole target, not the clip: SDL's own clip rectangle is enough for a
  // scaled copy that stays inside the target.
  const bool inside =
      dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= width_ && dst.y + dst.h <= height_;
  if (scaled && !inside && !CutToClip(src, dst)) return true;
  // An opaque picture drawn untinted covers what is below: a plain copy, no blending.
  const bool plain = from.opaque && c.a == 255;
  if (plain) SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, from.texture, &src, &dst);
  // Blending is put back because the same texture may next be drawn translucent, or through
  // Geometry, which relies on the mode stored on the texture.
  if (plain) SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_BLEND);
  return true;
}

// Cuts dst to the current clip and src by the same share; src must not be empty, as its size
// divides. With src 100x100 at 0, dst {-50, 0, 200, 200} and a clip starting at 0 that is large
// enough, the scale is 2, so src becomes {25, 0, 75, 100} and dst {0, 0, 150, 200}. Returns false
// when nothing remains.
bool DrawContext::CutToClip(SDL_Rect& src, SDL_Rect& dst) const {
  const PixelRect& clip = clips_.empty() ? viewport_ : clips_.back();
  if (dst.w <= 0 || dst.h <= 0) return false;
  const double sx = double(dst.w) / src.w, sy = double(dst.h) / src.h;
  double s0 = src.x, s1 = src.x + src.w, t0 = src.y, t1 = src.y + src.h;
  double d0 = dst.x, d1 = dst.x + dst.w, e0 = dst.y, e1 = dst.y + dst.h;
  // In each of these four lines the source edge must move first, because it is computed from the
  // target edge that is then overwritten.
  if (d0 < clip.x) s0 += (clip.x - d0) / sx, d0 = clip.x;
  if (d1 > clip.x + clip.w) s1 -= (d1 - clip.x - clip.w) / sx, d1 = clip.x + clip.w;
  if (e0 < clip.y) t0 += (clip.y - e0) / sy, e0 = clip.y;
  if (e1 > clip.y + clip.h) t1 -= (e1 - clip.y - clip.h) / sy, e1 = clip.y + clip.h;
  if (d1 <= d0 || e1 <= e0) return false;
  auto round = [](double x) { return static_cast<int>(std::round(x)); };
  src = {round(s0), round(t0), round(s1 - s0), round(t1 - t0)};
  dst = {round(d0), round(e0), round(d1 - d0), round(e1 - e0)};
  // Tested again after rounding, which can bring a thin remainder down to zero.
  return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

// Returns false when measuring, under rotation, or when no disc is to be had; FillRoundedRect then
// builds its mesh.
bool DrawContext::FillAxisRounded(const Affine& full, const Rect& box, float pixelRadius,
                                  SDL_Color c) {
  if (measuring_ || full.b != 0.f || full.c != 0.f) return false;
  const Vec2 p0 = full.Apply({box.x, box.y}), p1 = full.Apply({box.x + box.w, box.y + box.h});
  // The edges are rounded, not the size, so boxes that share an edge also share it in pixels. An
  // edge pair of 10.4 and 20.6 becomes 10 and 21, a width of 11.
  const int x0 = int(std::lround(std::min(p0.x, p1.x))),
            x1 = int(std::lround(std::max(p0.x, p1.x)));
  const int y0 = int(std::lround(std::min(p0.y, p1.y))),
            y1 = int(std::lround(std::max(p0.y, p1.y)));
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return true;
  // Limited to half of each side so that the corners never overlap: 11 by 40 pixels with a radius
  // of 8 gives n = min(8, 5, 20) = 5, leaving 1 pixel between them. At n = 0 no disc is needed and
  // the middle band alone fills the box.
  const int n = std::min({int(std::lround(pixelRadius)), w / 2, h / 2});
  SDL_Texture* disc = n > 0 ? sprites_.Disc(n) : nullptr;
  if (n > 0 && !disc) return false;
  // A cross of rectangles and the four quarters of a disc, all on whole pixels: no seams, and
  // only the corners are blended per pixel.
  if (disc) {
    SDL_SetTextureAlphaMod(disc, c.a);
    SDL_SetTextureColorMod(disc, c.r, c.g, c.b);
    const struct {
      SDL_Rect src, dst;
    } corners[4] = {{{0, 0, n, n}, {x0, y0, n, n}},
                    {{n, 0, n, n}, {x1 - n, y0, n, n}},
                    {{0, n, n, n}, {x0, y1 - n, n, n}},
                    {{n, n, n, n}, {x1 - n, y1 - n, n, n}}};
    for (const auto& k : corners) SDL_RenderCopy(renderer_, disc, &k.src, &k.dst);
  }
  // Top strip, middle band and bottom strip overlap neither each other nor the corners, so a
  // translucent colour is blended just once on each pixel.
  const SDL_Rect cross[3] = {
      {x0 + n, y0, w - 2 * n, n}, {x0, y0 + n, w, h - 2 * n}, {x0 + n, y1 - n, w - 2 * n, n}};
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  for (const SDL_Rect& r : cross)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  ++drawCalls_;
  return true;
}

void DrawContext::FillQuad(const Affine& world, const Rect& local, Color color) {
  // Only a zero size is dropped; a negative one is drawn, as both paths below accept corners in
  // either order.
  if (color.a <= 0.f || local.w == 0.f || local.h == 0.f) return;
  Affine full = canvasToPixel_ * world;
  if (OffClip(full, local)) return;
  SDL_Color c = ToSdl(color);
  if (FillAxisRect(full, local, c)) return;
  SDL_Vertex v[4] = {Vertex(full, {local.x, local.y}, c),
                     Vertex(full, {local.x + local.w, local.y}, c),
                     Vertex(full, {local.x + local.w, local.y + local.h}, c),
                     Vertex(full, {local.x, local.y + local.h}, c)};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  Geometry(nullptr, v, 4, kIdx, 6);
}

void DrawContext::FillRoundedRect(const Affine& world, const Rect& local, float radius,
                                  Color color) {
  Affine full = canvasToPixel_ * world;
  Rect box = local;
  // Negative sizes are turned round first, since clamp needs an upper bound that is not below 0. x
  // = 10 with w = -4 becomes x = 6 with w = 4.
  if (box.w < 0.f) box = {box.x + box.w, box.y, -box.w, box.h};
  if (box.h < 0.f) box = {box.x, box.y + box.h, box.w, -box.h};
  float r = std::clamp(radius, 0.f, std::min(box.w, box.h) * 0.5f);
  // The root of the determinant is the mean scale of the two axes: 2 by 2 gives 2, and so does 1
  // by 4.
  float pixelRadius = r * std::sqrt(std::abs(full.a * full.d - full.b * full.c));
  if (pixelRadius < 0.5f) {
    FillQuad(world, box, color);
    return;
  }
  if (color.a <= 0.f || OffClip(full, box)) return;
  if (FillAxisRounded(full, box, pixelRadius, ToSdl(color))) return;
  // Segments per quarter circle grow with the root of the radius: 16 pixels give 8, and the cap of
  // 24 is reached at 144.
  int steps = std::clamp(static_cast<int>(std::sqrt(pixelRadius) * 2.f), 2, 24);
  SDL_Color c = ToSdl(color);
  // Bottom right, top right, top left, bottom left, with y up. The order must match the start
  // angles -90, 0, 90 and 180 below, or the outline would cross itself.
  const Vec2 centres[4] = {{box.x + box.w - r, box.y + r},
                           {box.x + box.w - r, box.y + box.h - r},
                           {box.x + r, box.y + box.h - r},
                           {box.x + r, box.y + r}};
  // Scratch storage shared with the radial fill in DrawTexture; its contents hold only until the
  // next shape is built.
  std::vector<SDL_Vertex>& v = vertices_;
  std::vector<int>& idx = indices_;
  v.clear();
  idx.clear();
  // One fan from the centre around the whole outline: a single mesh leaves no seams between pieces.
  v.push_back(Vertex(full, {box.x + box.w * 0.5f, box.y + box.h * 0.5f}, c));
  for (int corner = 0; corner < 4; ++corner) {
    float a0 = (-90.f + 90.f * corner) * kPi / 180.f;
    // Both ends of each arc are included, and the straight sides arise from joining one arc's end
    // to the next one's start. With 8 steps the rim has 4 * 9 = 36 vertices.
    for (int i = 0; i <= steps; ++i) {
      float a = a0 + (kPi / 2) * i / steps;
      v.push_back(Vertex(full, centres[corner] + Vec2{std::cos(a) * r, std::sin(a) * r}, c));
    }
  }
  int rim = static_cast<int>(v.size()) - 1;
  // The last triangle goes back to vertex 1 to close the outline; vertex 0 is the centre.
  for (int i = 1; i <= rim; ++i) idx.insert(idx.end(), {0, i, i == rim ? 1 : i + 1});
  Geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void DrawContext::DrawSprite(const std::string& path, const Affine& world, const Rect& local,
                             Color tint, const Fill& fill) {
  if (tint.a <= 0.f || path.empty()) return;
  Affine full = canvasToPixel_ * world;
  // The size on screen is handed to the sprite cache with the path. Sprites under half a pixel or
  // off the clip are dropped before the cache is asked.
  float pw = std::abs(local.w) * AxisLength(full.a, full.b);
  float ph = std::abs(local.h) * AxisLength(full.c, full.d);
  if (pw < 0.5f || ph < 0.5f || OffClip(full, local)) return;
  const SpriteTexture* sprite = sprites_.Get(path, pw, ph);
  if (!sprite || !sprite->texture) return;
  DrawTexture(sprite->texture, world, local, tint, {0, 0, 1, 1}, fill);
}

// A null texture draws the same shape in the plain tint. A partial fill cuts the picture instead
// of squeezing it, because texture coordinates are always taken relative to the full local
// rectangle.
void DrawContext::DrawTexture(SDL_Texture* texture, const Affine& world, const Rect& local,
                              Color tint, const Rect& uv, const Fill& fill) {
  if (tint.a <= 0.f) return;
  Affine full = canvasToPixel_ * world;
  if (OffClip(full, local)) return;
  SDL_Color c = ToSdl(tint);
  float amount = std::clamp(fill.amount, 0.f, 1.f);
  // Besides drawing nothing for an empty fill, this keeps the radial sweep below from being zero,
  // by which it divides.
  if (fill.method != FillMethod::None && amount <= 0.f) return;
  // Texture coordinates of a local point (v runs down while local y runs up).
  auto vertexAt = [&](Vec2 p) {
    float fu = local.w != 0.f ? (p.x - local.x) / local.w : 0.f;
    float fv = local.h != 0.f ? (p.y - local.y) / local.h : 0.f;
    return Vertex(full, p, c, uv.x + fu * uv.w, uv.y + (1.f - fv) * uv.h);
  };
  auto quad = [&](Rect r) {
    if (texture ? CopyAxisRect(texture, full, local, uv, r, c) : FillAxisRect(full, r, c)) return;
    // Top left first, clockwise on screen: the software renderer turns exactly this pattern
    // into a rectangle copy, many times faster than two triangles.
    SDL_Vertex v[4] = {vertexAt({r.x, r.y + r.h}), vertexAt({r.x + r.w, r.y + r.h}),
                       vertexAt({r.x + r.w, r.y}), vertexAt({r.x, r.y})};
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(texture, v, 4, kIdx, 6);
  };
  if (fill.method == FillMethod::None || amount >= 1.f) {
    quad(local);
    return;
  }
  if (fill.method == FillMethod::Horizontal) {
    // With origin Right the right edge stays put: a width of 200 at amount 0.25 draws 50 units
    // starting at local.x + 150. Any other origin grows from the left.
    float w = local.w * amount;
    quad({fill.origin == FillOrigin::Right ? local.x + local.w - w : local.x, local.y, w, local.h});
    return;
  }
  if (fill.method == FillMethod::Vertical) {
    // As y runs up, origin Top needs the offset and any other origin starts from local.y.
    float h = local.h * amount;
    quad({local.x, fill.origin == FillOrigin::Top ? local.y + local.h - h : local.y, local.w, h});
    return;
  }
  // Radial: a fan from the centre to the rectangle's edge, swept in the rectangle's own
  // proportions (a quarter of the fill always reaches a corner).
  float start = fill.origin == FillOrigin::Right  ? 0.f
                : fill.origin == FillOrigin::Top  ? 90.f
                : fill.origin == FillOrigin::Left ? 180.f
                                                  : 270.f;
  // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negative. A full fill was
  // drawn as a quad above, so the sweep stays short of 360 degrees.
  float sweep = amount * 360.f * (fill.clockwise ? -1.f : 1.f);
  std::vector<float>& angles = angles_;
  angles.assign(1, start);
  // The fan needs a vertex at each corner it passes, or it would cut that corner off. The range of
  // k covers every start and direction. From Top (90) clockwise at amount 0.5 the sweep is -180,
  // which takes in corner 45 at t = 0.25 and corner -45 at t = 0.75.
  for (int k = -8; k <= 8; ++k) {
    float corner = 45.f + 90.f * k;
    float t = (corner - start) / sweep;
    if (t > 0.f && t < 1.f) angles.push_back(corner);
  }
  // Sorted by progress along the sweep, not by angle, so that one comparison serves both
  // directions. The start angle stays first.
  std::sort(angles.begin() + 1, angles.end(),
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.push_back(start + sweep);
  Vec2 centre{local.x + local.w * 0.5f, local.y + local.h * 0.5f};
  std::vector<SDL_Vertex>& v = vertices_;
  v.assign(1, vertexAt(centre));
  for (float deg : angles) {
    float rad = deg * kPi / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Dividing by the larger component moves the point from the circle to the edge of a square,
    // which is then stretched to the rectangle. At 45 degrees both quotients are 1: exactly the
    // corner.
    float m = std::max(std::abs(cs), std::abs(sn));
    v.push_back(vertexAt({centre.x + cs / m * local.w * 0.5f, centre.y + sn / m * local.h * 0.5f}));
  }
  std::vector<int>& idx = indices_;
  idx.clear();
  // Unlike the rounded outline this fan is left open, since the sweep is not a full turn.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  Geometry(texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Writes two floats to pixelScale, x then y. The result refers to the shared request_, so it is
// valid only until the next call.
const TextRequest& DrawContext::RequestFor(const TextDraw& text, const Affine& world,
                                           const Rect& local, float* pixelScale) {
  Affine full = canvasToPixel_ * world;
  float sx = AxisLength(full.a, full.b);
  float sy = AxisLength(full.c, full.d);
  pixelScale[0] = sx;
  pixelScale[1] = sy;
  // Refilled in place: its strings keep their capacity, so a cached text costs no allocation.
  TextRequest& req = request_;
  req.text = text.text;
  req.rich = text.rich;
  // The vertical scale sets the glyph size: font size 32 at 0.5 pixels per unit asks for 16. It
  // can round to 0, which both callers reject before asking for a texture.
  req.px = static_cast<int>(std::lround(text.fontSize * sy));
  req.bold = text.bold;
  // Zero stands for no wrapping.
  req.wrapWidth = text.wrap ? std::abs(local.w) * sx : 0.f;
  req.bestFit = text.bestFit;
  req.minPx = std::max(1, static_cast<int>(std::lround(text.minFontSize * sy)));
  req.fitWidth = std::abs(local.w) * sx;
  req.fitHeight = std::abs(local.h) * sy;
  req.lineSpacing = text.lineSpacing;
  req.align = DirectionalAlign(text.align);
  req.language = text.language;
  return req;
}

// Uses the same request as DrawText, so the measured size is that of the drawn text, turned back
// from pixels into local units. When there is nothing to measure the result is {0, 0} and usedPx
// is left untouched.
Vec2 DrawContext::MeasureText(const TextDraw& text, const Affine& world, const Rect& local,
                              int* usedPx) {
  float s[2];
  const TextRequest& req = RequestFor(text, world, local, s);
  if (req.px <= 0 || s[0] <= 0.f || s[1] <= 0.f) return {0, 0};
  const TextTexture* t = texts_.Get(req);
  if (!t) return {0, 0};
  if (usedPx) *usedPx = t->px;
  return {t->width / s[0], t->height / s[1]};
}

void DrawContext::DrawText(const TextDraw& text, const Affine& world, const Rect& local,
                           Color color) {
  if (color.a <= 0.f || text.text.empty()) return;
  float s[2];
  const TextRequest& req = RequestFor(text, world, local, s);
  // Also protects the divisions by the scales further down.
  if (req.px <= 0 || s[0] <= 0.f || s[1] <= 0.f) return;
  Affine full = canvasToPixel_ * world;
  const TextTexture* t = texts_.Get(req);
  if (!t) return;
  float bw = t->width / s[0], bh = t->height / s[1];
  // Taken from the request and not from text.align, because RequestFor has passed it through
  // DirectionalAlign.
  const HAlign align = req.align;
  float x = align == HAlign::Left     ? local.x
            : align == HAlign::Center ? local.x + (local.w - bw) * 0.5f
                                      : local.x + local.w - bw;
  // With y up, Bottom starts at local.y. Text taller than its rectangle runs over on the side
  // opposite its alignment, or equally on both for Middle.
  float y = text.valign == VAlign::Bottom   ? local.y
            : text.valign == VAlign::Middle ? local.y + (local.h - bh) * 0.5f
                                            : local.y + local.h - bh;
  // Unrotated text lands on whole pixels, so glyphs are not resampled.
  if (full.b == 0.f && full.c == 0.f && full.a != 0.f && full.d != 0.f) {
    // Snaps the block's top left corner. The shift is found in pixels and divided by the signed
    // scale to get local units: a corner at 10.3 with full.a = 0.5 moves x by -0.3 / 0.5 = -0.6.
    Vec2 corner = full.Apply({x, y + bh});
    x += (std::round(corner.x) - corner.x) / full.a;
    y += (std::round(corner.y) - corner.y) / full.d;
  }
  // Letters that reach past the line box (Arabic) are drawn from the texture's margins.
  const float below = t->padBottom / s[1];
  // The margins are added only after aligning, so they do not move the line itself.
  Rect block{x, y - below, bw, bh + below + t->padTop / s[1]};
  if (t->plain) DrawTexture(t->plain, world, block, color);
  // This part keeps its own colours, so it takes only the alpha of the text colour.
  if (t->colored) DrawTexture(t->colored, world, block, {1, 1, 1, color.a});
}

void DrawContext::PushClip(const Affine& world, const Rect& local) {
  Affine full = canvasToPixel_ * world;
  float b[4];
  Bounds(full, local, b);
  // Edges are rounded with floor(x + 0.5), which sends halves upward for negative values too, and
  // the size follows from the rounded edges, so neighbouring clips meet without a gap. A rotated
  // rectangle clips to its bounding box.
  PixelRect r{static_cast<int>(std::floor(b[0] + 0.5f)), static_cast<int>(std::floor(b[1] + 0.5f)),
              0, 0};
  r.w = static_cast<int>(std::floor(b[2] + 0.5f)) - r.x;
  r.h = static_cast<int>(std::floor(b[3] + 0.5f)) - r.y;
  // Intersected with the clip below it, so a nested clip can only narrow what shows. Each push
  // needs its own PopClip.
  clips_.push_back(Intersect(clips_.empty() ? viewport_ : clips_.back(), r));
  ApplyClip();
}

void DrawContext::PopClip() {
  // The viewport entry stays even if pops outnumber pushes; ApplyClip then restores the enclosing
  // clip in SDL.
  if (clips_.size() > 1) clips_.pop_back();
  ApplyClip();
}

// ---- tree renderer ----

void TreeRenderer::Render(DrawContext& dc, std::span<Node* const> roots) {
  Render(dc, roots, {0, 0, dc.width(), dc.height()});
}

// Roots are drawn in order, later ones on top, and null entries are skipped. Each starts with an
// identity transform and full opacity.
void TreeRenderer::Render(DrawContext& dc, std::span<Node* const> roots, const PixelRect& region) {
  dc.BeginFrame(background, bars, region);
  drawnNodes_ = 0;
  for (Node* root : roots)
    if (root) Draw(dc, root, Affine{}, 1.f);
}

// Draws a node before its children, so children appear on top. Each early return skips the whole
// subtree. Opacity multiplies downward: 0.5 inside 0.5 gives 0.25.
void TreeRenderer::Draw(DrawContext& dc, Node* node, const Affine& parentWorld, float parentAlpha) {
  if (!node->active() || node->destroyed()) return;
  float alpha = parentAlpha * node->alpha();
  if (alpha <= 0.f) return;
  Vec2 scale = node->scale();
  if (scale.x == 0.f || scale.y == 0.f) return;
  Affine world = parentWorld * node->LocalToParent();
  // The adjustment goes into world itself, so it carries over to the children and the clip as
  // well.
  if (auto* adjust = dynamic_cast<const DrawAdjust*>(node)) world = world * adjust->DrawTransform();
  node->DrawSelf(dc, world, alpha);
  ++drawnNodes_;
  const auto& kids = node->children();
  if (kids.empty()) return;
  bool clip = node->clipsChildren();
  if (clip) {
    dc.PushClip(world, node->LocalRect());
    if (dc.ClipEmpty()) {
      // The clip has to be popped before leaving early, or the siblings drawn next would inherit
      // it.
      dc.PopClip();
      return;
    }
  }
  for (size_t i = 0; i < kids.size(); ++i) Draw(dc, kids[i].get(), world, alpha);
  if (clip) dc.PopClip();
}

}  // namespace eng
