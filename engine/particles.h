// ParticleEffect: a burst and/or a continuous stream of small sprites or round dots in the node's
// own space, advanced by Tick(dt); it keeps the screen redrawing while particles live.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/platform.h"

namespace eng {

struct ParticleSettings {
  std::string sprite;    // empty: round dots
  int burst = 24;        // particles emitted at Play
  float rate = 0.f;      // particles per second while emitting
  float duration = 0.f;  // seconds of emission at `rate`; 0: until Stop
  int maxParticles = 400;
  float lifetimeMin = 0.6f;
  float lifetimeMax = 1.0f;
  float speedMin = 300.f;  // canvas units per second
  float speedMax = 600.f;
  float direction = 90.f;  // degrees counter-clockwise from +x
  float spread = 360.f;    // the full angle around direction
  Vec2 gravity{0.f, -900.f};
  float drag = 0.f;         // fraction of the speed lost per second
  Vec2 emitArea{0.f, 0.f};  // particles start anywhere in this rectangle around the origin
  float sizeStart = 24.f;
  float sizeEnd = 0.f;
  float sizeJitter = 0.3f;  // each particle's size varies by up to this fraction
  float spinMin = -180.f;   // degrees per second
  float spinMax = 180.f;
  Color colorStart = Color::White();
  Color colorEnd = {1.f, 1.f, 1.f, 0.f};
};

// Particles draw from a random source of their own, so effects never shift the game's seeded
// draws; each effect's sequence depends only on how many effects were made before it.
class ParticleEffect : public Node {
 public:
  ParticleEffect();
  explicit ParticleEffect(ParticleSettings settings);

  const ParticleSettings& settings() const { return settings_; }
  ParticleSettings& settings() { return settings_; }

  // Clears what lives and starts again: the burst now, then the stream.
  void Play();
  // Stops emitting; the living particles finish unless clear is set.
  void Stop(bool clear = false);
  // Emitting or with particles alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }

  void Tick(float dt) override;
  bool Animating() const override { return IsPlaying(); }
  void DrawSelf(DrawContext& dc, const Affine& world, float alpha) override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.f;
    float life = 1.f;
    float rotation = 0.f;
    float spin = 0.f;
    float size = 1.f;  // size multiplier
  };
  void Emit(int count);

  ParticleSettings settings_;
  Random rng_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float elapsed_ = 0.f;
  float pending_ = 0.f;  // fractional particles owed to the stream
};

}  // namespace eng
