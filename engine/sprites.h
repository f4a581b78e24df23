// Sprite textures by extension-less path: SVG rasterised near the drawn pixel size (in size
// buckets), PNG at its own size; cached per renderer with a byte bound.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace eng {

class Resources;

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class SpriteCache {
 public:
  // resources: where sprites are found; nullptr uses the engine's.
  explicit SpriteCache(SDL_Renderer* renderer, Resources* resources = nullptr);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // A texture of the sprite to draw at about pixelW x pixelH pixels; null when the sprite is
  // missing (logged once). Valid until the next call.
  const SpriteTexture* Get(const std::string& path, float pixelW, float pixelH);

  // Starts a frame: the raster budget refills and the least recently drawn textures may go.
  void BeginFrame();
  // Milliseconds of SVG rasterising per frame; past it a cached texture of another size is drawn
  // and the frame is redrawn later. 0 (the default) never defers: every frame is exact.
  void SetFrameBudgetMs(double ms) { frameBudgetMs_ = ms; }
  void SetByteBudget(size_t bytes) { byteBudget_ = bytes; }
  void Clear();
  size_t bytes() const { return bytes_; }
  size_t size() const { return lru_.size(); }
  // How many textures were made so far (rasterised or loaded).
  size_t created() const { return created_; }

  // The raster size for a drawn size: pixels rounded up to 1/8 of an octave.
  static int Bucket(float pixels);

  // What to copy a part of a cached sprite texture from so that it lands at exactly w x h
  // pixels. On a software renderer a part drawn at the same size in two frames running is
  // stretched once into a texture of that size (the very pixels the blitter's own stretch makes
  // every frame), and copied unscaled from then on. opaque: the picture has no transparent
  // pixel, so an untinted copy needs no blending.
  struct CopySource {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    bool opaque = false;
  };
  CopySource ForCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h);

  // A white disc of the radius in whole pixels on a transparent square of twice that side: a
  // pixel is inside when its centre is. Rounded rectangles take their corners from its quarters.
  // Null when it cannot be made.
  SDL_Texture* Disc(int radius);

 private:
  struct Source {
    enum class Kind { Missing, Svg, Png } kind = Kind::Missing;
    std::filesystem::path file;
    std::string svg;
  };
  // A part of a sprite stretched to one size; no texture until it is drawn in two frames.
  struct Stretched {
    SDL_Rect src{};
    int w = 0;
    int h = 0;
    SDL_Texture* texture = nullptr;
    uint64_t frame = 0;
  };
  struct Entry {
    std::string key;
    std::string path;
    int bw = 0;
    int bh = 0;
    SpriteTexture sprite;
    size_t bytes = 0;  // with its stretched copies
    uint64_t frame = 0;
    bool opaque = false;
    std::vector<Stretched> stretched;
  };
  using Iter = std::list<Entry>::iterator;

  SDL_Texture* Stretch(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
  void DropStretched(Entry& e);

  const Source& SourceOf(const std::string& path);
  const SpriteTexture* Use(Iter it);
  const SpriteTexture* Insert(const std::string& key, const std::string& path, int bw, int bh,
                              SDL_Surface* surface);
  // A cached raster of path, the closest in size to bw x bh; closeAbove limits it to sizes at
  // least bw x bh and at most a third larger (as sharp as an exact one).
  Iter Nearest(const std::string& path, int bw, int bh, bool closeAbove);
  void Trim();

  struct DiscEntry {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    uint64_t frame = 0;
  };

  SDL_Renderer* renderer_;
  Resources* resources_;
  std::unordered_map<int, DiscEntry> discs_;
  size_t discBytes_ = 0;
  std::unordered_map<std::string, Source> sources_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, Iter> index_;
  std::unordered_map<SDL_Texture*, Iter> byTexture_;
  bool software_ = false;  // stretched copies only pay where the blitter does the scaling
  // The lookup key of Get, kept so that a cached sprite is found without allocating.
  std::string key_;
  std::unordered_map<std::string, std::vector<Iter>> byPath_;
  size_t bytes_ = 0;
  size_t byteBudget_ = 128u << 20;
  double frameBudgetMs_ = 0.0;
  double rasterMs_ = 0.0;
  uint64_t frame_ = 0;
  size_t created_ = 0;
};

// The picture's own size in pixels (an SVG's declared width and height, or its view box); nothing
// when the sprite is missing or unreadable. Cached per path.
std::optional<Vec2> SpriteNaturalSize(const std::string& path, Resources* resources = nullptr);
// The size the root <svg> element declares.
std::optional<Vec2> ParseSvgSize(std::string_view svg);

}  // namespace eng
