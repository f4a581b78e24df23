// Particle emission, motion and drawing.
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/render.h"

namespace eng {

namespace {

// Simulates short-lived particles and draws them from their age. Play empties the list and emits
// the burst; Tick adds the stream's share, moves and ages the particles, then drops the expired
// ones. DrawSelf only reads the list, and new particles come from Emit, which applies the cap.
float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// XOR with a constant keeps different counts different, so no two effects get the same seed.
uint64_t NextSeed() {
  static uint64_t made = 0;
  return 0x9E3779B97F4A7C15ull ^ ++made;
}

}  // namespace

ParticleEffect::ParticleEffect() : rng_(NextSeed()) {}

ParticleEffect::ParticleEffect(ParticleSettings settings)
    : settings_(std::move(settings)), rng_(NextSeed()) {}

void ParticleEffect::Play() {
  particles_.clear();
  elapsed_ = 0.f;
  pending_ = 0.f;
  emitting_ = settings_.rate > 0.f;
  Emit(settings_.burst);
  Touch();
}

void ParticleEffect::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  Touch();
}

void ParticleEffect::Emit(int count) {
  Random& rng = rng_;
  const ParticleSettings& s = settings_;
  // At the cap the rest of count is dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
    Particle p;
    p.position = {rng.Range(-0.5f, 0.5f) * s.emitArea.x, rng.Range(-0.5f, 0.5f) * s.emitArea.y};
    float angle = (s.direction + rng.Range(-0.5f, 0.5f) * s.spread) * 3.14159265f / 180.f;
    float speed = rng.Range(s.speedMin, s.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps life above zero, because DrawSelf divides by it.
    p.life = std::max(0.01f, rng.Range(s.lifetimeMin, s.lifetimeMax));
    p.rotation = rng.Range(0.f, 360.f);
    p.spin = rng.Range(s.spinMin, s.spinMax);
    p.size = 1.f + rng.Range(-1.f, 1.f) * s.sizeJitter;
    particles_.push_back(p);
  }
}

void ParticleEffect::Tick(float dt) {
  if (!IsPlaying() || dt <= 0.f) return;
  const ParticleSettings& s = settings_;
  if (emitting_) {
    elapsed_ += dt;
    pending_ += s.rate * dt;
    int whole = static_cast<int>(pending_);
    // The fraction carries over: at rate 30 and dt 0.05, 1.5 are owed, so one is emitted now and
    // 0.5 waits for the next tick.
    pending_ -= static_cast<float>(whole);
    Emit(whole);
    if (s.duration > 0.f && elapsed_ >= s.duration) emitting_ = false;
  }
  // Without the clamp a long frame would reverse the motion: drag 2 with dt 0.6 gives 0 here, not
  // -0.2.
  float keep = std::max(0.f, 1.f - s.drag * dt);
  for (Particle& p : particles_) {
    p.velocity = (p.velocity + s.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // This also runs on the tick that removes the last particle, so the screen is redrawn without
  // it.
  Touch();
}

void ParticleEffect::DrawSelf(DrawContext& dc, const Affine& world, float alpha) {
  const ParticleSettings& s = settings_;
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    float size = Lerp(s.sizeStart, s.sizeEnd, t) * p.size;
    if (size <= 0.f) continue;
    Color c = Lerp(s.colorStart, s.colorEnd, t);
    c.a *= alpha;
    if (c.a <= 0.f) continue;
    Affine at = world * Affine::TRS(p.position, p.rotation, {1.f, 1.f});
    Rect r{-size * 0.5f, -size * 0.5f, size, size};
    if (s.sprite.empty())
      dc.FillRoundedRect(at, r, size * 0.5f, c);
    else
      dc.DrawSprite(s.sprite, at, r, c);
  }
}

}  // namespace eng
