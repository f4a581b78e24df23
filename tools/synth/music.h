// The background music: a calm eight-bar loop in F major (soft pad, bass, plucked arpeggio and an
// electric-piano melody with an echo), rendered so that its end joins its start without a seam.
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools/synth/dsp.h"

namespace synth {

namespace music {

constexpr double kBeat = 60.0 / 96.0;  // 96 beats per minute
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 8;

// A chord held from a beat of a bar: the bass root and the pad's voicing, lowest first.
struct Chord {
  int bar;
  double beat;
  double beats;
  std::string_view bass;
  std::vector<std::string_view> pad;
};

// Fmaj7 Dm7 Bbmaj7 Csus4-C | Fmaj7 Am7 Bbmaj7 Gm7-C7, voiced close so the pad moves little
// (the Bbmaj7 leaves its root to the bass, away from the A just above it).
inline std::vector<Chord> Progression() {
  return {
      {0, 0, 4, "F2", {"F3", "A3", "C4", "E4"}},  {1, 0, 4, "D2", {"F3", "A3", "C4", "D4"}},
      {2, 0, 4, "Bb1", {"D3", "F3", "A3", "D4"}}, {3, 0, 2, "C2", {"F3", "G3", "C4", "G4"}},
      {3, 2, 2, "C2", {"E3", "G3", "C4", "G4"}},  {4, 0, 4, "F2", {"F3", "A3", "C4", "E4"}},
      {5, 0, 4, "A1", {"E3", "G3", "C4", "E4"}},  {6, 0, 4, "Bb1", {"D3", "F3", "A3", "D4"}},
      {7, 0, 2, "G1", {"F3", "G3", "Bb3", "D4"}}, {7, 2, 2, "C2", {"E3", "G3", "Bb3", "E4"}},
  };
}

// Arpeggio tones (an octave above the pad) for each half bar, matching the chords above.
inline std::vector<std::string_view> ArpeggioTones(int bar, int half) {
  static const std::vector<std::string_view> kTones[kBars][2] = {
      {{"F4", "A4", "C5", "E5"}, {"F4", "A4", "C5", "E5"}},
      {{"D4", "F4", "A4", "C5"}, {"D4", "F4", "A4", "C5"}},
      {{"Bb3", "D4", "F4", "A4"}, {"Bb3", "D4", "F4", "A4"}},
      {{"C4", "F4", "G4", "C5"}, {"C4", "E4", "G4", "C5"}},
      {{"F4", "A4", "C5", "E5"}, {"F4", "A4", "C5", "E5"}},
      {{"A3", "C4", "E4", "G4"}, {"A3", "C4", "E4", "G4"}},
      {{"Bb3", "D4", "F4", "A4"}, {"Bb3", "D4", "F4", "A4"}},
      {{"G3", "Bb3", "D4", "F4"}, {"C4", "E4", "G4", "Bb4"}},
  };
  return kTones[bar][half];
}

struct MelodyNote {
  int bar;
  double beat;
  double beats;
  std::string_view note;
};

// The tune of the second half; the first half is left to the arpeggio.
inline std::vector<MelodyNote> Melody() {
  return {
      {4, 0, 1.5, "C6"},   {4, 1.5, 0.5, "A5"}, {4, 2, 1, "G5"}, {4, 3, 1, "A5"},
      {5, 0, 2, "C6"},     {5, 2, 1, "G5"},     {5, 3, 1, "E5"}, {6, 0, 1.5, "F5"},
      {6, 1.5, 0.5, "G5"}, {6, 2, 2, "A5"},     {7, 0, 2, "G5"}, {7, 2, 1, "D5"},
      {7, 3, 1, "E5"},
  };
}

inline double At(int bar, double beat) {
  return bar * kBar + beat * kBeat;
}

// The repeats of a feedback echo on a looping buffer (without the dry sound). Two laps, so the
// echoes that run past the end have come round to the start by the second lap.
inline Samples Echoes(const Samples& dry, int rate, double delay, double feedback) {
  const size_t n = dry.size(), d = static_cast<size_t>(delay * rate);
  Samples wet(n, 0.0f);
  for (int lap = 0; lap < 2; ++lap) {
    for (size_t i = 0; i < n; ++i) {
      size_t from = (i + n - d) % n;
      wet[i] = static_cast<float>(feedback * (dry[from] + wet[from]));
    }
  }
  return wet;
}

// Turns the loop a few milliseconds back so that it opens on its quietest sample there: the first
// start of the music then has no step from silence, and the loop point stays seamless.
inline void StartNearZero(Samples& loop, int rate) {
  const size_t n = loop.size(), window = std::min(n, static_cast<size_t>(0.01 * rate));
  size_t best = 0;
  for (size_t back = 1; back < window; ++back) {
    if (std::fabs(loop[n - back]) < std::fabs(loop[best])) best = n - back;
  }
  std::rotate(loop.begin(), loop.begin() + best, loop.end());
}

}  // namespace music

// The whole loop at the given rate: eight bars at 96 beats per minute, 20 seconds.
inline Samples ComposeMusic(int rate) {
  using namespace music;
  Clip mix(rate, kBars * kBar, true);
  Clip echoBus(rate, kBars * kBar, true);

  for (const Chord& chord : Progression()) {
    double start = At(chord.bar, chord.beat), length = chord.beats * kBeat;
    for (std::string_view name : chord.pad) {
      for (double cents : {-7.0, 0.0, 7.0}) {  // three detuned voices beat slowly: a chorus
        Tone pad;
        pad.freq = Pitch(name) * std::pow(2.0, cents / 1200);
        pad.wave = Wave::kSaw;
        pad.soften = 0.45;
        pad.env = {0.6, 1.2, 0.7, 1.4};
        pad.gate = length;
        pad.tremoloHz = 0.25;
        pad.tremoloDepth = 0.15;
        pad.gain = 0.05;
        mix.Add(start, pad);
      }
    }
    for (double beat : {0.0, 2.0}) {
      if (beat >= chord.beats) break;
      Tone bass;
      bass.freq = Pitch(chord.bass);
      bass.wave = Wave::kTriangle;
      bass.soften = 0.6;
      bass.env = {0.015, 0.5, 0.35, 0.35};
      bass.gate = 1.6 * kBeat;
      bass.gain = 0.32;
      mix.Add(start + beat * kBeat, bass);
    }
  }

  static constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};  // up and back, per eighth note
  for (int bar = 0; bar < kBars; ++bar) {
    for (int eighth = 0; eighth < 8; ++eighth) {
      auto tones = ArpeggioTones(bar, eighth / 4);
      Pluck pluck;
      pluck.freq = Pitch(tones[kPattern[eighth]]);
      pluck.decay = 0.45;
      pluck.brightness = 0.7;
      pluck.attack = 0.004;
      pluck.gain = eighth % 2 == 0 ? 0.16 : 0.12;  // a gentle lilt on the beats
      double at = At(bar, eighth * 0.5);
      mix.Add(at, pluck);
      echoBus.Add(at, pluck);
    }
  }

  for (const MelodyNote& note : Melody()) {
    Bell piano;
    piano.freq = Pitch(note.note);
    piano.ratio = 1.0;  // a harmonic ratio: electric piano rather than bell
    piano.index = 1.1;
    piano.decay = 0.35 + 0.25 * note.beats;
    piano.indexDecay = 0.25;
    piano.attack = 0.006;
    piano.gain = 0.2;
    double at = At(note.bar, note.beat);
    mix.Add(at, piano);
    echoBus.Add(at, piano);
  }

  mix.Mix(0, Echoes(echoBus.data(), rate, 1.5 * kBeat, 0.35));
  Samples out = std::move(mix.data());
  RemoveMean(out);
  StartNearZero(out, rate);
  Normalise(out, -3.0, -17.0);
  return out;
}

}  // namespace synth
