// Building blocks of the sound synthesiser: pitches, envelopes, voices (tones, bells, plucks,
// filtered noise) and the clip buffer they are mixed into.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
using Samples = std::vector<float>;

// Frequency of a note name such as "A4", "F#3" or "Bb5" (A4 = 440 Hz, equal temperament).
inline double Pitch(std::string_view name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  int semitone = kSteps[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') semitone++, i++;
  if (name[i] == 'b') semitone--, i++;
  int octave = name[i] - '0';
  double midi = 12.0 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

inline double Semitones(double freq, double steps) {
  return freq * std::pow(2.0, steps / 12.0);
}
inline double FromDb(double db) {
  return std::pow(10.0, db / 20.0);
}

// xorshift64*: a tiny generator with a fixed seed, so every run writes the same bytes.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull ^ 0xD1B54A32D192ED03ull) {
    if (state_ == 0) state_ = 1;
  }
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Bipolar() { return Range(-1.0, 1.0); }

 private:
  uint64_t state_;
};

// Attack, decay towards the sustain level while held (gate), then release to silence. The attack
// is a raised-cosine rise and the release a quadratic fall, so no note starts or ends on a step.
struct Adsr {
  double attack = 0.002;
  double decay = 0.1;  // time constant of the fall from 1 towards sustain
  double sustain = 0.0;
  double release = 0.03;

  double Held(double t) const {
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    if (decay <= 0) return sustain;
    return sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  }
  double At(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return Held(t);
    double r = release > 0 ? (t - gate) / release : 1;
    if (r >= 1) return 0;
    return Held(gate) * (1 - r) * (1 - r);
  }
  double Length(double gate) const { return gate + release; }
};

enum class Wave { kSine, kTriangle, kSquare, kSaw };

// Amplitude of harmonic k (1-based) of a band-limited wave.
inline double HarmonicAmplitude(Wave wave, int k) {
  switch (wave) {
    case Wave::kSine:
      return k == 1 ? 1.0 : 0.0;
    case Wave::kTriangle:
      return k % 2 == 1 ? ((k / 2) % 2 == 0 ? 1.0 : -1.0) / (k * k) : 0.0;
    case Wave::kSquare:
      return k % 2 == 1 ? 1.0 / k : 0.0;
    case Wave::kSaw:
      return 1.0 / k;
  }
  return 0.0;
}

// sum_k amp[k-1] * sin(k * phase), by the angle-addition recurrence (one sin and one cos per
// sample). Harmonics near 0.45 of the rate fade out, and those above it are left out: no aliasing.
inline double SumHarmonics(double phase, double freq, int rate, const double* amp, int count) {
  double s1 = std::sin(phase), c1 = std::cos(phase);
  double s = s1, c = c1, sum = 0;
  const double limit = 0.45 * rate, band = 0.05 * rate;
  for (int k = 1; k <= count; ++k) {
    double room = (limit - k * freq) / band;
    if (room <= 0) break;
    sum += amp[k - 1] * std::min(room, 1.0) * s;
    double next = s * c1 + c * s1;
    c = c * c1 - s * s1;
    s = next;
  }
  return sum;
}

// A pitched tone: an additive wave with an optional exponential glide, vibrato and tremolo.
struct Tone {
  double freq = 440;
  double freqEnd = 0;  // 0 keeps the pitch
  double glide = 0.1;  // seconds from freq to freqEnd
  Wave wave = Wave::kSine;
  double soften = 0;  // harmonic k is scaled by exp(-soften * (k - 1)): a mellower wave
  Adsr env;
  double gate = 0.1;
  double vibratoHz = 0, vibratoCents = 0;
  double tremoloHz = 0, tremoloDepth = 0;
  double gain = 1;
};

inline Samples Render(const Tone& tone, int rate) {
  constexpr int kMax = 32;
  double amp[kMax];
  int count = 0;
  for (int k = 1; k <= kMax; ++k) {
    amp[k - 1] = HarmonicAmplitude(tone.wave, k) * std::exp(-tone.soften * (k - 1));
    if (std::fabs(amp[k - 1]) > 1e-4) count = k;  // inaudible upper harmonics cost time only
  }
  size_t n = static_cast<size_t>(std::ceil(tone.env.Length(tone.gate) * rate));
  Samples out(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double f = tone.freq;
    if (tone.freqEnd > 0) {
      double x = tone.glide > 0 ? std::min(t / tone.glide, 1.0) : 1.0;
      f = tone.freq * std::pow(tone.freqEnd / tone.freq, x);
    }
    if (tone.vibratoCents > 0) {
      f *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(2 * kPi * tone.vibratoHz * t));
    }
    double trem = 1 - tone.tremoloDepth * (0.5 - 0.5 * std::cos(2 * kPi * tone.tremoloHz * t));
    double v = SumHarmonics(phase, f, rate, amp, count);
    out[i] = static_cast<float>(tone.gain * trem * tone.env.At(t, tone.gate) * v);
    phase = std::fmod(phase + 2 * kPi * f / rate, 2 * kPi);
  }
  return out;
}

// A struck bell or chime: two-operator FM whose brightness (index) fades faster than its level.
struct Bell {
  double freq = 880;
  double ratio =
      3.5;  // modulator : carrier; non-integer ratios give inharmonic, bell-like partials
  double index = 2;
  double decay = 0.3;       // time constant of the level
  double indexDecay = 0.1;  // time constant of the brightness
  double attack = 0.001;
  double gain = 1;
};

inline Samples Render(const Bell& bell, int rate) {
  // Keep the main sidebands (Carson's rule) below 0.45 of the rate.
  double fm = bell.freq * bell.ratio;
  double maxIndex = std::max(0.0, (0.45 * rate - bell.freq) / fm - 1);
  double index = std::min(bell.index, maxIndex);
  double seconds = bell.decay * 6;
  size_t n = static_cast<size_t>(std::ceil(seconds * rate));
  size_t fadeFrom = n - n / 6;
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double level = t < bell.attack ? 0.5 - 0.5 * std::cos(kPi * t / bell.attack) : 1.0;
    level *= std::exp(-t / bell.decay);
    if (i > fadeFrom) level *= static_cast<double>(n - i) / (n - fadeFrom);
    double mod = index * std::exp(-t / bell.indexDecay) * std::sin(2 * kPi * fm * t);
    out[i] = static_cast<float>(bell.gain * level * std::sin(2 * kPi * bell.freq * t + mod));
  }
  return out;
}

// A plucked string: harmonics that start together and die away, the upper ones sooner.
struct Pluck {
  double freq = 440;
  double decay = 0.4;  // time constant of the fundamental
  double brightness = 1;
  int harmonics = 10;
  double attack = 0.002;
  double length = 0;  // seconds; 0 lets it ring for five time constants
  double gain = 1;
};

inline Samples Render(const Pluck& pluck, int rate) {
  constexpr int kMax = 24;
  int count = std::min(pluck.harmonics, kMax);
  double amp[kMax], fall[kMax];
  for (int k = 1; k <= count; ++k) {
    amp[k - 1] = std::pow(k, -1.2) * std::exp(-(k - 1) / (3.0 * pluck.brightness));
    double tau = pluck.decay / (1 + 0.7 * (k - 1));
    fall[k - 1] = std::exp(-1.0 / (tau * rate));
  }
  double seconds = pluck.length > 0 ? pluck.length : pluck.decay * 5;
  size_t n = static_cast<size_t>(std::ceil(seconds * rate));
  size_t fadeFrom = n - n / 5;
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double phase = std::fmod(2 * kPi * pluck.freq * t, 2 * kPi);
    double level = t < pluck.attack ? 0.5 - 0.5 * std::cos(kPi * t / pluck.attack) : 1.0;
    if (i > fadeFrom) level *= static_cast<double>(n - i) / (n - fadeFrom);
    out[i] =
        static_cast<float>(pluck.gain * level * SumHarmonics(phase, pluck.freq, rate, amp, count));
    for (int k = 0; k < count; ++k) amp[k] *= fall[k];
  }
  return out;
}

// State-variable filter (trapezoidal integration): stable while its cutoff sweeps.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double x, double cutoff, double q, int rate) {
    double g = std::tan(kPi * std::min(cutoff, 0.45 * rate) / rate);
    double k = 1 / q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }

 private:
  double ic1_ = 0, ic2_ = 0;
};

enum class Filter { kLow, kBand, kHigh };

// Filtered white noise: whooshes (swept band-pass), thuds (low-pass), hiss and ticks (high-pass).
// With crackle > 0 the noise comes in short random bursts (that many per second): fuses, sparks.
struct Noise {
  Filter filter = Filter::kBand;
  double cutoff = 1000;
  double cutoffEnd = 0;  // 0 keeps the cutoff
  double sweep = 0.2;    // seconds from cutoff to cutoffEnd
  double q = 0.7;
  Adsr env;
  double gate = 0.1;
  double crackle = 0;
  uint64_t seed = 1;
  double gain = 1;
};

inline Samples Render(const Noise& noise, int rate) {
  size_t n = static_cast<size_t>(std::ceil(noise.env.Length(noise.gate) * rate));
  Samples out(n);
  Rng rng(noise.seed);
  Svf svf;
  double burst = 0;
  const double burstFall = std::exp(-1.0 / (0.003 * rate));
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double fc = noise.cutoff;
    if (noise.cutoffEnd > 0) {
      double x = noise.sweep > 0 ? std::min(t / noise.sweep, 1.0) : 1.0;
      fc = noise.cutoff * std::pow(noise.cutoffEnd / noise.cutoff, x);
    }
    double x = rng.Bipolar();
    if (noise.crackle > 0) {
      if (rng.Uniform() < noise.crackle / rate) burst = rng.Range(0.4, 1.0);
      x *= burst;
      burst *= burstFall;
    }
    auto f = svf.Process(x, fc, noise.q, rate);
    double v = noise.filter == Filter::kLow    ? f.low
               : noise.filter == Filter::kBand ? f.band
                                               : f.high;
    out[i] = static_cast<float>(noise.gain * noise.env.At(t, noise.gate) * v);
  }
  return out;
}

// A mono buffer that voices are mixed into. A looping clip wraps whatever runs past its end back
// to its start, so the loop point joins seamlessly.
class Clip {
 public:
  Clip(int rate, double seconds, bool loop = false)
      : rate_(rate), loop_(loop), data_(static_cast<size_t>(std::round(seconds * rate))) {}

  int rate() const { return rate_; }
  Samples& data() { return data_; }
  const Samples& data() const { return data_; }

  void Mix(double at, const Samples& part, double gain = 1) {
    long start = std::lround(at * rate_);
    long size = static_cast<long>(data_.size());
    for (size_t i = 0; i < part.size(); ++i) {
      long j = start + static_cast<long>(i);
      if (loop_) {
        j = ((j % size) + size) % size;
      } else if (j < 0 || j >= size) {
        continue;
      }
      data_[j] += static_cast<float>(gain * part[i]);
    }
  }
  template <typename Voice>
  void Add(double at, const Voice& voice, double gain = 1) {
    Mix(at, Render(voice, rate_), gain);
  }

 private:
  int rate_;
  bool loop_;
  Samples data_;
};

inline double Peak(const Samples& s) {
  double peak = 0;
  for (float v : s) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  return peak;
}

inline double Rms(const Samples& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / s.size());
}

inline double ToDb(double level) {
  return level > 0 ? 20 * std::log10(level) : -120.0;
}

inline void RemoveMean(Samples& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  float mean = static_cast<float>(sum / s.size());
  for (float& v : s) v -= mean;
}

// Scales to the given peak, but no louder than the given RMS, so that long, dense sounds (an
// explosion) do not stand out against short ones (a click).
inline void Normalise(Samples& s, double peakDb, double maxRmsDb) {
  double peak = Peak(s), rms = Rms(s);
  if (peak <= 0) return;
  double gain = std::min(FromDb(peakDb) / peak, FromDb(maxRmsDb) / rms);
  for (float& v : s) v = static_cast<float>(v * gain);
}

// Readies a one-shot effect: blocks DC, drops the inaudible tail, fades both ends with a raised
// cosine (a millisecond in; out over the last quarter, 10 to 200 ms, so a ringing note that the
// clip's length cuts short dies away instead of stopping) and sets the level.
inline void FinishEffect(Samples& s, int rate) {
  const double cut = std::exp(-2 * kPi * 20.0 / rate);  // DC blocker at 20 Hz
  double prevIn = 0, prevOut = 0;
  for (float& v : s) {
    double y = v - prevIn + cut * prevOut;
    prevIn = v;
    prevOut = y;
    v = static_cast<float>(y);
  }
  RemoveMean(s);
  double floor = Peak(s) * FromDb(-60);
  size_t end = s.size();
  while (end > 0 && std::fabs(s[end - 1]) < floor) --end;
  s.resize(std::min(s.size(), end + static_cast<size_t>(0.01 * rate)));
  size_t in = std::min(s.size(), static_cast<size_t>(0.001 * rate));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
  size_t out = static_cast<size_t>(std::clamp(0.25 * s.size(), 0.01 * rate, 0.2 * rate));
  out = std::min(out, s.size());
  for (size_t i = 0; i < out; ++i) {
    double x = static_cast<double>(i) / out;
    s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
  }
  Normalise(s, -3.0, -14.0);
}

}  // namespace synth
