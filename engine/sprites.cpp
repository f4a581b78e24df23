// The sprite texture cache and sprite sizes.
#include "engine/sprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"

namespace eng {

namespace {

// Turns sprite paths into textures of a fitting size and keeps them within a byte budget. Get
// reads the source once per path, then looks for a cached texture; SVGs are rasterised per size
// bucket, while a PNG has one texture. Entries sit in a list with the latest used in front, and
// three indexes (by key, texture and path) hold iterators into it, so they must change together.
// ForCopy swaps in ready-scaled copies on a software renderer. BeginFrame has to run before each
// frame's drawing, since ageing, eviction and the raster time limit all hang on its frame counter.
const std::vector<std::string> kSpriteExtensions = {".svg", ".png"};

bool IsSvg(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lower-cased because a path that brings its own extension may end in ".SVG". The unsigned char
  // parameter keeps tolower from getting a negative value.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

// A length attribute in user units ("120", "120px"); nothing for relative units.
std::optional<float> ParseLength(std::string_view v) {
  std::string s(v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  // Text without a leading number, zero and negative lengths all count as not given. "120px"
  // yields 120, while "50%" leaves "%" as its unit and is refused just below.
  if (end == s.c_str() || f <= 0.f) return std::nullopt;
  std::string_view unit(end);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return f;
}

std::optional<Vec2> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  // A PNG starts with an 8-byte signature, then the header chunk's length and type, which puts the
  // width at byte 16 and the height at byte 20. These 24 bytes are enough, so the picture is not
  // decoded; a shorter file has no size.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  if (h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return std::nullopt;
  auto be32 = [&](int k) {
    // PNG stores numbers with the high byte first: 0, 0, 1, 0 reads as 256.
    return (uint32_t(h[k]) << 24) | (uint32_t(h[k + 1]) << 16) | (uint32_t(h[k + 2]) << 8) |
           h[k + 3];
  };
  return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

// Frames a stretched copy stays undrawn before a new size of its sprite may replace it.
constexpr uint64_t kStretchedKeepFrames = 120;
// Room reserved per sprite, not a limit; more sizes can be held.
constexpr size_t kStretchedSizes = 8;

// True when every pixel of the picture is opaque.
bool Opaque(SDL_Surface* surface) {
  // No alpha mask means no alpha channel in the pixels. When opacity cannot be established,
  // because the lock fails or the pixel size is not handled, the answer is false.
  if (!surface->format->Amask) return true;
  if (SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; opaque && y < surface->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; opaque && x < surface->w; ++x) {
      Uint32 p = 0;
      switch (surface->format->BytesPerPixel) {
        case 4:
          p = reinterpret_cast<const Uint32*>(row)[x];
          break;
        case 2:
          p = reinterpret_cast<const Uint16*>(row)[x];
          break;
        default:
          opaque = false;
          continue;
      }
      // The first pixel that is not fully opaque ends both loops.
      opaque = (p & surface->format->Amask) == surface->format->Amask;
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

double MsSince(Uint64 start) {
  return double(SDL_GetPerformanceCounter() - start) * 1000.0 /
         double(SDL_GetPerformanceFrequency());
}

}  // namespace

// Scans the attributes of the first svg tag by hand and derives the size from width, height and
// viewBox. For width="50%" height="40" viewBox="0 0 200 100" the width is refused, so the result
// is 40 * 200 / 100 = 80 by 40.
std::optional<Vec2> ParseSvgSize(std::string_view svg) {
  size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = svg.substr(open + 4, close - open - 4);
  std::optional<float> width, height;
  std::optional<Vec2> box;
  for (size_t i = 0; i < tag.size();) {
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i])))
      ++i;
    std::string_view name = tag.substr(nameStart, i - nameStart);
    if (i >= tag.size() || tag[i] != '=') {
      // A name without a value is stepped over; moving on by one here keeps the loop from standing
      // still.
      ++i;
      continue;
    }
    ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    char quote = tag[i++];
    size_t valueEnd = tag.find(quote, i);
    // With the closing quote missing the scan stops, and the size comes from what was read so far.
    if (valueEnd == std::string_view::npos) break;
    std::string_view value = tag.substr(i, valueEnd - i);
    i = valueEnd + 1;
    if (name == "width")
      width = ParseLength(value);
    else if (name == "height")
      height = ParseLength(value);
    else if (name == "viewBox") {
      std::string v(value);
      // The four numbers may be separated by commas or blanks. All must parse, though just the
      // last two, width and height, are used.
      std::replace(v.begin(), v.end(), ',', ' ');
      std::istringstream in(v);
      float x, y, w, h;
      if (in >> x >> y >> w >> h && w > 0 && h > 0) box = Vec2{w, h};
    }
  }
  // Explicit lengths win; a single one is completed from the viewBox proportions. The viewBox
  // alone comes last, and is empty if none was read.
  if (width && height) return Vec2{*width, *height};
  if (box && width) return Vec2{*width, *width * box->y / box->x};
  if (box && height) return Vec2{*height * box->x / box->y, *height};
  return box;
}

std::optional<Vec2> SpriteNaturalSize(const std::string& path, Resources* resources) {
  static std::unordered_map<std::string, std::optional<Vec2>> cache;
  Resources& res = resources ? *resources : Engine::Get().resources();
  // Asked by every drawn image each frame: the key is built in one kept buffer.
  static std::string key;
  // The root is part of the key, so after SetRoot the same path is looked up afresh: "assets" and
  // "Images/ui/coin" give "assets|Images/ui/coin".
  key.assign(res.root().native()).append(1, '|').append(path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<Vec2> size;
  if (auto file = res.Find(path, kSpriteExtensions)) {
    if (IsSvg(*file)) {
      if (auto data = ReadFile(*file)) size = ParseSvgSize(*data);
    } else {
      size = PngSize(*file);
    }
  }
  // An unknown size is stored too, so a missing or unreadable file is not searched for again under
  // this root.
  cache[key] = size;
  return size;
}

// Rounds a pixel size up to a coarser step, so that a slowly growing sprite does not need a new
// raster for each pixel. The step is an eighth of the largest power of two not above n: 100 lies
// above 64, the step is 8 and the result 104; 1000 gives step 64 and 1024. Sizes up to 8 share one
// bucket, and requests above 4096 are cut to 4096.
int SpriteCache::Bucket(float pixels) {
  int n = static_cast<int>(std::ceil(std::clamp(pixels, 1.f, 4096.f)));
  if (n <= 8) return 8;
  int octave = 31 - __builtin_clz(static_cast<unsigned>(n));
  int step = 1 << std::max(0, octave - 3);
  return (n + step - 1) / step * step;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, Resources* resources)
    : renderer_(renderer), resources_(resources) {
  SDL_RendererInfo info{};
  // Stretched copies are made by drawing into a texture, so a software renderer without target
  // support does not count here.
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SpriteCache::~SpriteCache() {
  Clear();
}

void SpriteCache::Clear() {
  for (auto& [radius, disc] : discs_) SDL_DestroyTexture(disc.texture);
  discs_.clear();
  discBytes_ = 0;
  for (Entry& e : lru_) {
    DropStretched(e);
    if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
  }
  // The indexes hold iterators into this list, so they are emptied along with it. The file
  // contents in sources_ stay, so sprites can be rasterised again without reading the disk.
  lru_.clear();
  index_.clear();
  byTexture_.clear();
  byPath_.clear();
  bytes_ = 0;
}

void SpriteCache::BeginFrame() {
  // The counter moves on before Trim, which makes the textures drawn in the last frame eligible
  // for eviction.
  ++frame_;
  rasterMs_ = 0.0;
  Trim();
}

const SpriteCache::Source& SpriteCache::SourceOf(const std::string& path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  Source src;
  Resources& res = resources_ ? *resources_ : Engine::Get().resources();
  if (auto file = res.Find(path, kSpriteExtensions)) {
    src.file = *file;
    if (IsSvg(*file)) {
      if (auto data = ReadFile(*file)) {
        src.kind = Source::Kind::Svg;
        src.svg = std::move(*data);
      }
    } else {
      src.kind = Source::Kind::Png;
    }
    // Reached when a file was found but its SVG text could not be read; a path with no file was
    // already reported by Find. Either result is remembered, so this cache does not search for the
    // path again.
    if (src.kind == Source::Kind::Missing)
      log::WarnOnce("sprite:" + path, "unreadable sprite: " + file->string());
  }
  return sources_.emplace(path, std::move(src)).first->second;
}

const SpriteTexture* SpriteCache::Use(Iter it) {
  it->frame = frame_;
  // Splicing moves the list node itself, so the iterators held by the indexes stay valid.
  lru_.splice(lru_.begin(), lru_, it);
  return &it->sprite;
}

SpriteCache::Iter SpriteCache::Nearest(const std::string& path, int bw, int bh, bool closeAbove) {
  auto found = byPath_.find(path);
  if (found == byPath_.end()) return lru_.end();
  Iter best = lru_.end();
  double bestScore = 0.0;
  for (Iter it : found->second) {
    // With closeAbove a texture must cover the wanted size and exceed it by at most a third on
    // each side: for 96 wanted, 128 passes (384 against 384) and 136 does not.
    if (closeAbove && (it->bw < bw || it->bh < bh || it->bw * 3 > bw * 4 || it->bh * 3 > bh * 4))
      continue;
    // The logarithm of the area ratio treats too large and too small alike: half the area and
    // twice the area both score about 0.69.
    double score = std::abs(std::log(double(it->bw) * it->bh / (double(bw) * bh)));
    if (best == lru_.end() || score < bestScore) {
      best = it;
      bestScore = score;
    }
  }
  return best;
}

// Takes over the surface and frees it on success and failure alike, so callers must not touch it
// afterwards. Its size and opacity are therefore read first.
const SpriteTexture* SpriteCache::Insert(const std::string& key, const std::string& path, int bw,
                                         int bh, SDL_Surface* surface) {
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  const bool opaque = Opaque(surface);
  SDL_FreeSurface(surface);
  if (!tex) {
    log::WarnOnce("sprite-tex:" + path,
                  "cannot create texture for " + path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  ++created_;
  Entry e;
  e.key = key;
  e.path = path;
  e.bw = bw;
  e.bh = bh;
  e.sprite = {tex, w, h};
  // Counts four bytes per pixel whatever the texture's format. Stretched copies are added to this
  // figure later, so it covers all that the entry holds.
  e.bytes = static_cast<size_t>(w) * h * 4;
  e.frame = frame_;
  e.opaque = opaque;
  // Room for the sizes a sprite is usually drawn at, so steady frames do not grow it.
  e.stretched.reserve(kStretchedSizes);
  bytes_ += e.bytes;
  lru_.push_front(std::move(e));
  index_[key] = lru_.begin();
  byTexture_[tex] = lru_.begin();
  byPath_[path].push_back(lru_.begin());
  return &lru_.front().sprite;
}

const SpriteTexture* SpriteCache::Get(const std::string& path, float pixelW, float pixelH) {
  if (path.empty()) return nullptr;
  const Source& src = SourceOf(path);
  switch (src.kind) {
    case Source::Kind::Missing:
      return nullptr;
    case Source::Kind::Png: {
      std::string& key = key_;
      // A PNG has one texture whatever size is asked for, so the key carries no size.
      key.assign(path).append("|png");
      if (auto it = index_.find(key); it != index_.end()) return Use(it->second);
      SDL_Surface* surface = IMG_Load(src.file.string().c_str());
      if (!surface) {
        log::WarnOnce("sprite-load:" + path,
                      "cannot load " + src.file.string() + ": " + IMG_GetError());
        return nullptr;
      }
      return Insert(key, path, 0, 0, surface);
    }
    case Source::Kind::Svg:
      break;
  }
  int bw = Bucket(pixelW), bh = Bucket(pixelH);
  char size[32];
  std::snprintf(size, sizeof size, "|%dx%d", bw, bh);
  std::string& key = key_;
  key.assign(path).append(size);
  if (auto it = index_.find(key); it != index_.end()) return Use(it->second);
  // A slightly larger raster is reused before a new one is made, which saves work while a sprite
  // changes size.
  if (Iter near = Nearest(path, bw, bh, true); near != lru_.end()) return Use(near);
  // A budget of zero or less means no limit. The first raster of a frame always goes ahead, since
  // rasterMs_ is still 0, and over budget a sprite with no texture yet is rasterised all the same
  // rather than left out.
  if (frameBudgetMs_ > 0.0 && rasterMs_ >= frameBudgetMs_) {
    if (Iter any = Nearest(path, bw, bh, false); any != lru_.end()) {
      // Drawn at another size this frame; the next frame rasterises the right one.
      Node::TouchAll();
      return Use(any);
    }
  }
  Uint64 start = SDL_GetPerformanceCounter();
  // The stream reads straight from the text kept in sources_, without a copy. The SVG loader does
  // not close it, so that is done here.
  SDL_RWops* rw = SDL_RWFromConstMem(src.svg.data(), static_cast<int>(src.svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, bw, bh) : nullptr;
  if (rw) SDL_RWclose(rw);
  rasterMs_ += MsSince(start);
  if (!surface) {
    log::WarnOnce("sprite-load:" + path,
                  "cannot rasterise " + src.file.string() + ": " + IMG_GetError());
    // No failure is stored, so the next Get for this size tries again.
    return nullptr;
  }
  return Insert(key, path, bw, bh, surface);
}

// Picks what to draw from when a texture is copied at w by h. Software scaling costs time on each
// draw, so a scaling seen in two consecutive frames gets a texture of the exact size. First seen
// in frame 10, it is noted and drawn scaled; in frame 11 the copy is made; had it returned only in
// frame 12, it would wait for frame 13.
SpriteCache::CopySource SpriteCache::ForCopy(SDL_Texture* texture, const SDL_Rect& src, int w,
                                             int h) {
  auto found = byTexture_.find(texture);
  // Textures that are not sprites of this cache, such as discs, pass through and are reported as
  // not opaque.
  if (found == byTexture_.end()) return {texture, src, false};
  Entry& e = *found->second;
  const CopySource scaled{texture, src, e.opaque};
  if (!software_ || (src.w == w && src.h == h) || w <= 0 || h <= 0) return scaled;
  auto same = [&](const Stretched& s) {
    return s.w == w && s.h == h && s.src.x == src.x && s.src.y == src.y && s.src.w == src.w &&
           s.src.h == src.h;
  };
  auto it = std::find_if(e.stretched.begin(), e.stretched.end(), same);
  if (it == e.stretched.end()) {
    // Sizes that a tween passed through and left are forgotten.
    std::erase_if(e.stretched, [&](Stretched& s) {
      // A size with no copy yet is dropped unless it was seen in this frame or the last, while a
      // finished copy gets the longer grace period. This clean-up runs only when a new size turns
      // up.
      if (s.frame + (s.texture ? kStretchedKeepFrames : 1) >= frame_) return false;
      if (s.texture) {
        SDL_DestroyTexture(s.texture);
        // Both counters must fall together, because Trim later takes the entry's whole figure off
        // the total.
        e.bytes -= size_t(s.w) * s.h * 4;
        bytes_ -= size_t(s.w) * s.h * 4;
      }
      return true;
    });
    e.stretched.push_back({src, w, h, nullptr, frame_});
    return scaled;
  }
  const uint64_t last = it->frame;
  it->frame = frame_;
  // Several draws within one frame do not count as a repeat, because last then equals frame_.
  if (!it->texture && last + 1 == frame_) {
    it->texture = Stretch(texture, src, w, h);
    if (it->texture) {
      e.bytes += size_t(w) * h * 4;
      bytes_ += size_t(w) * h * 4;
    }
  }
  if (!it->texture) return scaled;
  return {it->texture, {0, 0, w, h}, e.opaque};
}

SDL_Texture* SpriteCache::Stretch(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!out) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  // The clip belongs to the current target, so it is read before the switch and set again after
  // returning.
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, out);
  // A plain copy: the tint and blending apply when the stretched copy is drawn.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // Tint and alpha are left at 255 afterwards, so a caller must set them after ForCopy, not
  // before.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(renderer_, texture, &src, nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  return out;
}

// Leaves the byte counts alone: Trim subtracts the entry's total, stretched copies included, and
// Clear sets the sum to zero.
void SpriteCache::DropStretched(Entry& e) {
  for (Stretched& s : e.stretched)
    if (s.texture) SDL_DestroyTexture(s.texture);
  e.stretched.clear();
}

SDL_Texture* SpriteCache::Disc(int radius) {
  if (radius <= 0) return nullptr;
  if (auto it = discs_.find(radius); it != discs_.end()) {
    it->second.frame = frame_;
    return it->second.texture;
  }
  const int side = radius * 2;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const float r2 = float(radius) * float(radius);
  for (int y = 0; y < side; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    // Distances are taken from pixel centres, as the disc's centre lies between pixels. For radius
    // 2 the corner pixel has 1.5² + 1.5² = 4.5, above 4 and so outside, while its neighbour has
    // 0.5² + 1.5² = 2.5 and is inside.
    const float dy = y + 0.5f - radius;
    for (int x = 0; x < side; ++x) {
      const float dx = x + 0.5f - radius;
      // Pixels outside are transparent white, so the colour is the same across the edge and just
      // the alpha changes.
      row[x] = dx * dx + dy * dy <= r2 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  const size_t bytes = size_t(side) * side * 4;
  discs_[radius] = {tex, bytes, frame_};
  // Discs have their own count, held against a sixteenth of the sprite budget in Trim.
  discBytes_ += bytes;
  return tex;
}

void SpriteCache::Trim() {
  // Discs are small and few; past their bound the ones not drawn this frame go.
  if (discBytes_ > (byteBudget_ >> 4))
    std::erase_if(discs_, [this](auto& item) {
      if (item.second.frame >= frame_) return false;
      SDL_DestroyTexture(item.second.texture);
      discBytes_ -= item.second.bytes;
      return true;
    });
  // Textures drawn in the current frame stay even over budget.
  while (bytes_ > byteBudget_ && !lru_.empty() && lru_.back().frame < frame_) {
    // The list is ordered by last use, so once the entry at the back was drawn in this frame, the
    // others were too and the loop can stop.
    Entry& old = lru_.back();
    auto& list = byPath_[old.path];
    // The entry has to leave all three indexes while its path, key and texture can still be read;
    // the node itself goes last.
    list.erase(std::remove(list.begin(), list.end(), std::prev(lru_.end())), list.end());
    if (list.empty()) byPath_.erase(old.path);
    index_.erase(old.key);
    byTexture_.erase(old.sprite.texture);
    DropStretched(old);
    bytes_ -= old.bytes;
    if (old.sprite.texture) SDL_DestroyTexture(old.sprite.texture);
    lru_.pop_back();
  }
}

}  // namespace eng
