// Synthesises every sound clip of the game and the music loop as WAV files:
//   synth_sounds <asset dir> [--report]
// writes <asset dir>/Audios/<clip>.wav and <asset dir>/Bgm/bgm.wav; --report prints each file's
// duration and levels. The output is the same, byte for byte, on every run.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/dsp.h"
#include "tools/synth/music.h"
#include "tools/synth/wav.h"

namespace {

using namespace synth;

// Builds a table of recipes, one per effect, and renders them one at a time: main makes an empty
// clip of the recipe's length, lets the recipe add its sounds, finishes the samples and writes the
// file. The recipes mix tones, noise, bells and plucks, directly or through small helpers such as
// Coin, Brass and Clack. Random parts take a fixed seed written into the recipe, so no clip
// depends on another or on the order of rendering. The music comes last, already levelled by
// ComposeMusic, and skips the finishing step used for effects.
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;  // 20 s of 16-bit mono at this rate stay under 1 MB

// A percussive envelope: a quick rise and an exponential fall with the given time constant.
Adsr Strike(double decay, double attack = 0.0008) {
  // The sustain level is zero, so the sound dies away by itself even while its gate is open, and
  // the gate only has to be long enough to let it. The parameters run in the opposite order to the
  // envelope: Strike(0.006, 0.0004) is a 6 ms decay after a 0.4 ms attack.
  return {attack, decay, 0.0, 0.01};
}

// Struck notes one after another, `step` seconds apart.
void Arpeggio(Clip& c, double at, std::initializer_list<std::string_view> notes, double step,
              Bell bell) {
  // The bell is the function's own copy and serves as a template: its frequency is replaced for
  // each note, so callers leave it out. The start time is a copy too and moves on after each note,
  // so four notes with a step of 0.06 from 0 start at 0, 0.06, 0.12 and 0.18 s.
  for (std::string_view note : notes) {
    bell.freq = Pitch(note);
    c.Add(at, bell);
    at += step;
  }
}

// The same with plucked notes.
void PluckRun(Clip& c, double at, std::initializer_list<std::string_view> notes, double step,
              Pluck pluck) {
  // Here too the pluck's frequency is overwritten for each note while its decay, brightness and
  // gain stay as the caller set them.
  for (std::string_view note : notes) {
    pluck.freq = Pitch(note);
    c.Add(at, pluck);
    at += step;
  }
}

// High, short chimes at random moments on a pentatonic scale: fairy dust.
void Sparkles(Clip& c, double from, double to, int count, uint64_t seed, double gain) {
  // The draw below takes its index modulo 8, the length of this table, so the two must change
  // together.
  static constexpr std::string_view kNotes[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"};
  // A generator of its own, started from the caller's seed, gives the same chimes on each run. A
  // recipe with a new seed gets a different scatter.
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Values in a braced initialiser are evaluated from left to right, so each chime draws its
    // note, then its gain, and then its start time below. Adding, removing or reordering a draw
    // changes the chimes that follow for the same seed.
    Bell bell{.freq = Pitch(kNotes[rng.Next() % 8]),
              .ratio = 2.0,
              .index = 1.0,
              .decay = 0.07,
              .indexDecay = 0.03,
              .gain = gain * rng.Range(0.5, 1.0)};
    // The range limits only where a chime starts; it still rings after that. Callers therefore end
    // the range well before the clip does, as gem_show does with 0.5 s in a clip of 1.2 s.
    c.Add(rng.Range(from, to), bell);
  }
}

// The classic coin: a short low note jumping to a ringing high one.
void Coin(Clip& c, double at, std::string_view low, std::string_view high, double gain) {
  // The gate of 0.06 s equals the delay of the high note, so the low note is held just until the
  // high one takes over. All three parts are scaled by the same gain, which keeps their balance
  // when a coin is made quieter.
  c.Add(at, Tone{.freq = Pitch(low),
                 .wave = Wave::kSquare,
                 .soften = 0.35,
                 .env = Strike(0.06),
                 .gate = 0.06,
                 .gain = 0.35 * gain});
  // With a time constant of 0.14 s the note has fallen to about 6% of its level when the gate
  // closes at 0.4 s, so the short release makes no audible cut.
  c.Add(at + 0.06, Tone{.freq = Pitch(high),
                        .wave = Wave::kSquare,
                        .soften = 0.35,
                        .env = Strike(0.14),
                        .gate = 0.4,
                        .gain = 0.35 * gain});
  // The bell starts with the high note and an octave above it, adding a metallic shine: for a coin
  // ending on E6 it sounds at E7.
  c.Add(
      at + 0.06,
      Bell{
          .freq = 2 * Pitch(high), .ratio = 3.0, .index = 0.7, .decay = 0.12, .gain = 0.12 * gain});
}

// A soft brass note: a mellowed saw with a little vibrato.
Tone Brass(std::string_view note, double gate, double gain, double vibratoCents = 0) {
  // The sustain level of 0.6 keeps the note sounding for as long as the gate is open, unlike a
  // struck sound. The vibrato rate is set even for plain notes but has no effect at the default
  // depth of 0 cents; the long closing notes of the fanfares pass a depth of 12 or 25.
  return Tone{.freq = Pitch(note),
              .wave = Wave::kSaw,
              .soften = 0.4,
              .env = {0.02, 0.3, 0.6, 0.12},
              .gate = gate,
              .vibratoHz = 5.5,
              .vibratoCents = vibratoCents,
              .gain = gain};
}

// The knock of a die or small wooden block: a body tone, an overtone and a click.
void Clack(Clip& c, double at, double freq, double gain, uint64_t seed) {
  // The overtone below lies at 2.7 times the body, not a whole multiple, and fades in 8 ms against
  // the body's 20 ms, so the ear hears a knock rather than a clear note.
  c.Add(at, Tone{.freq = freq, .env = Strike(0.02), .gate = 0.08, .gain = 0.6 * gain});
  c.Add(at, Tone{.freq = 2.7 * freq, .env = Strike(0.008), .gate = 0.04, .gain = 0.25 * gain});
  // The click's cutoff follows the body at twice its frequency, so a higher clack is also
  // brighter: 480 Hz gives a cutoff of 960 Hz. The seed comes from the caller so that clacks in
  // one clip need not share the same noise.
  c.Add(at, Noise{.cutoff = 2 * freq,
                  .q = 3,
                  .env = Strike(0.006, 0.0004),
                  .gate = 0.02,
                  .seed = seed,
                  .gain = 1.2 * gain});
}

// One clip to render. The name becomes the file name without its extension, so it has to be
// unique, or a later clip would replace an earlier one. The length is fixed before make runs, and
// make only adds sounds to the clip it is handed.
struct Effect {
  std::string name;
  double seconds;
  std::function<void(Clip&)> make;
};

// Returns the recipes without rendering anything; the sound is made when main calls each make.
// Times and lengths are in seconds and frequencies in hertz. Sounds in a recipe are placed by
// their own start times, so their order in the code is not their order in the clip.
std::vector<Effect> Effects() {
  std::vector<Effect> effects = {
      {"btn_click", 0.12,
       [](Clip& c) {
         // The pitch falls within 15 ms, about as long as the 12 ms decay, so the drop happens
         // while the tone is still loud and is heard as a click, not as a slide.
         c.Add(0, Tone{.freq = 1500,
                       .freqEnd = 1000,
                       .glide = 0.015,
                       .env = Strike(0.012),
                       .gate = 0.04,
                       .gain = 0.8});
         c.Add(0, Tone{.freq = 600, .env = Strike(0.02), .gate = 0.06, .gain = 0.3});
         c.Add(0, Noise{.filter = Filter::kHigh,
                        .cutoff = 4000,
                        .env = Strike(0.004, 0.0004),
                        .gate = 0.015,
                        .seed = 11,
                        .gain = 0.25});
       }},
      {"dialog_open", 0.5,
       [](Clip& c) {
         // The tone glides up exactly one octave. The bell that follows starts at 0.07 s, before
         // the glide ends at 0.12 s, so the two run together as one gesture.
         c.Add(0, Tone{.freq = 420,
                       .freqEnd = 840,
                       .glide = 0.12,
                       .wave = Wave::kTriangle,
                       .soften = 0.3,
                       .env = {0.01, 0.12, 0, 0.05},
                       .gate = 0.2,
                       .gain = 0.5});
         c.Add(0.07, Bell{.freq = Pitch("E6"),
                          .ratio = 2,
                          .index = 0.8,
                          .decay = 0.12,
                          .indexDecay = 0.05,
                          .gain = 0.25});
         c.Add(0, Noise{.cutoff = 700,
                        .cutoffEnd = 3000,
                        .sweep = 0.2,
                        .q = 0.8,
                        .env = {0.06, 0.08, 0, 0.05},
                        .gate = 0.12,
                        .seed = 21,
                        .gain = 0.35});
       }},
      {"coin_collect", 0.6, [](Clip& c) { Coin(c, 0, "B5", "E6", 1); }},
      {"gem_show", 1.2,
       [](Clip& c) {
         // The ratio of 2.76 is not a whole number, which gives the bells inharmonic, glassy
         // partials. The last of the four notes starts at 0.18 s, and the sparkles take over from
         // 0.2 s.
         Arpeggio(
             c, 0, {"E6", "G#6", "B6", "E7"}, 0.06,
             Bell{.ratio = 2.76, .index = 1.2, .decay = 0.25, .indexDecay = 0.08, .gain = 0.3});
         c.Add(0, Noise{.filter = Filter::kHigh,
                        .cutoff = 7000,
                        .env = {0.05, 0.2, 0, 0.1},
                        .gate = 0.3,
                        .seed = 22,
                        .gain = 0.05});
         Sparkles(c, 0.2, 0.5, 6, 23, 0.15);
       }},
      {"magic", 1.2,
       [](Clip& c) {
         // The glide takes 0.9 s while the gate closes at 0.7 s, so the pitch is still climbing as
         // the tone fades out over its 0.3 s release. The noise below sweeps for the same 0.9 s to
         // rise along with it.
         c.Add(0, Tone{.freq = 700,
                       .freqEnd = 2100,
                       .glide = 0.9,
                       .env = {0.15, 0.5, 0.5, 0.3},
                       .gate = 0.7,
                       .vibratoHz = 6,
                       .vibratoCents = 30,
                       .gain = 0.2});
         c.Add(0, Noise{.cutoff = 2000,
                        .cutoffEnd = 7000,
                        .sweep = 0.9,
                        .q = 1.5,
                        .env = {0.2, 0.4, 0.3, 0.3},
                        .gate = 0.6,
                        .seed = 31,
                        .gain = 0.12});
         Sparkles(c, 0.02, 0.85, 16, 32, 0.25);
       }},
      {"nomove", 0.6,
       [](Clip& c) {
         c.Add(0, Tone{.freq = Pitch("G4"),
                       .wave = Wave::kTriangle,
                       .soften = 0.2,
                       .env = {0.01, 0.1, 0.5, 0.06},
                       .gate = 0.12,
                       .gain = 0.55});
         // The first note's gate and release add up to 0.12 + 0.06 = 0.18 s, so this one starts
         // just as the first has faded. It then sags by a semitone, which gives the clip its
         // disappointed tone.
         c.Add(0.18, Tone{.freq = Pitch("E4"),
                          .freqEnd = Pitch("Eb4"),
                          .glide = 0.25,
                          .wave = Wave::kTriangle,
                          .soften = 0.2,
                          .env = {0.01, 0.15, 0.5, 0.1},
                          .gate = 0.2,
                          .vibratoHz = 5,
                          .vibratoCents = 12,
                          .gain = 0.55});
       }},
      {"clock", 0.15,
       [](Clip& c) {
         c.Add(0, Noise{.cutoff = 3200,
                        .q = 5,
                        .env = Strike(0.008, 0.0004),
                        .gate = 0.03,
                        .seed = 41,
                        .gain = 1.0});
         c.Add(0, Tone{.freq = 2400, .env = Strike(0.012), .gate = 0.05, .gain = 0.35});
         c.Add(0, Tone{.freq = 1200, .env = Strike(0.02), .gate = 0.07, .gain = 0.2});
       }},
      {"score_count", 0.75,
       [](Clip& c) {
         // Ten ticks climb one octave in equal steps of 12/9, about 1.33 semitones: the first is
         // C6 and the last, with i = 9, is exactly 12 semitones higher. The constant 12.0 keeps
         // the division in floating point; whole numbers would round the steps down and make them
         // uneven. The last tick starts at 0.585 s, inside the 0.75 s clip.
         for (int i = 0; i < 10; ++i) {
           c.Add(i * 0.065, Tone{.freq = Semitones(Pitch("C6"), i * 12.0 / 9),
                                 .wave = Wave::kTriangle,
                                 .env = Strike(0.025),
                                 .gate = 0.05,
                                 .gain = 0.45});
         }
       }},
      {"gameoverbonus", 1.2,
       [](Clip& c) {
         // The gaps alternate loosely between 0.08 and 0.09 s so the coins don't sound mechanical.
         // Each gap is longer than the 0.06 s a coin needs to reach its high note.
         static constexpr double kTimes[] = {0, 0.09, 0.17, 0.26, 0.34, 0.43, 0.52};
         for (int i = 0; i < 7; ++i) {
           // Even coins go from B5 to E6 and odd ones from E6 to B6, so neighbours differ in
           // pitch. The gain falls from 0.8 for the first coin to 0.5 for the seventh.
           Coin(c, kTimes[i], i % 2 ? "E6" : "B5", i % 2 ? "B6" : "E6", 0.8 - 0.05 * i);
         }
         Sparkles(c, 0.5, 0.9, 6, 42, 0.15);
       }},
      {"bestmerge", 1.6,
       [](Clip& c) {
         // Three short notes lead to a long one at 0.39 s. A gate of 0.1 s and a release of 0.12 s
         // outlast the 0.13 s between starts, so each note overlaps the next slightly and the line
         // sounds joined.
         c.Add(0, Brass("G4", 0.1, 0.3));
         c.Add(0.13, Brass("C5", 0.1, 0.3));
         c.Add(0.26, Brass("E5", 0.1, 0.3));
         c.Add(0.39, Brass("G5", 0.7, 0.32, 12));
         // The chord, the bell and the sparkles depend on the long note's start: moving 0.39 means
         // moving the chord and bell with it. The chord notes have a gain of 0.12 against the
         // melody's 0.32, so three together still leave the tune on top.
         for (std::string_view note : {"C4", "E4", "G4"}) c.Add(0.39, Brass(note, 0.7, 0.12));
         c.Add(0.39,
               Bell{.freq = Pitch("C7"), .ratio = 2, .index = 0.8, .decay = 0.3, .gain = 0.12});
         Sparkles(c, 0.45, 0.9, 6, 43, 0.12);
       }},
      {"complete", 1.4,
       [](Clip& c) {
         c.Add(0,
               Bell{.freq = Pitch("G5"), .ratio = 3.5, .index = 1.5, .decay = 0.35, .gain = 0.35});
         c.Add(0.12,
               Bell{.freq = Pitch("C6"), .ratio = 3.5, .index = 1.5, .decay = 0.5, .gain = 0.35});
         for (std::string_view note : {"E5", "G5", "C6"}) {
           c.Add(0.12, Pluck{.freq = Pitch(note), .decay = 0.3, .gain = 0.25});
         }
       }},
      {"questopen", 1.3,
       [](Clip& c) {
         // The rushing noise closes its gate at 0.2 s, just before the bells enter at 0.22 s, so
         // the rush seems to release them.
         c.Add(0, Noise{.cutoff = 400,
                        .cutoffEnd = 2600,
                        .sweep = 0.35,
                        .q = 0.9,
                        .env = {0.15, 0.12, 0, 0.08},
                        .gate = 0.2,
                        .seed = 51,
                        .gain = 0.5});
         Arpeggio(c, 0.22, {"C6", "E6", "G6"}, 0.04,
                  Bell{.ratio = 2, .index = 1, .decay = 0.3, .attack = 0.004, .gain = 0.25});
         c.Add(0.22,
               Tone{.freq = Pitch("C5"), .env = {0.05, 0.3, 0, 0.2}, .gate = 0.5, .gain = 0.2});
       }},
      {"scorebonus", 1.3,
       [](Clip& c) {
         // The plucks and the bells below use the same notes and step, so each pair strikes
         // together and is heard as one instrument. A change to one list has to be made in the
         // other. The sixth note falls at 0.25 s, and the single C7 after it crowns the run.
         PluckRun(c, 0, {"C5", "E5", "G5", "C6", "E6", "G6"}, 0.05,
                  Pluck{.decay = 0.25, .brightness = 1.2, .gain = 0.4});
         Arpeggio(c, 0, {"C5", "E5", "G5", "C6", "E6", "G6"}, 0.05,
                  Bell{.ratio = 2, .index = 0.6, .decay = 0.2, .gain = 0.15});
         c.Add(0.32,
               Bell{.freq = Pitch("C7"), .ratio = 2, .index = 0.8, .decay = 0.35, .gain = 0.25});
       }},
      {"pick", 0.12,
       [](Clip& c) {
         c.Add(0, Tone{.freq = 330,
                       .freqEnd = 660,
                       .glide = 0.04,
                       .env = {0.002, 0.035, 0, 0.015},
                       .gate = 0.06,
                       .gain = 0.8});
         c.Add(0, Noise{.cutoff = 1800,
                        .q = 1,
                        .env = Strike(0.005, 0.0004),
                        .gate = 0.015,
                        .seed = 52,
                        .gain = 0.2});
       }},
      {"knock", 0.2,
       [](Clip& c) {
         c.Add(0, Tone{.freq = 260,
                       .freqEnd = 190,
                       .glide = 0.03,
                       .env = Strike(0.045),
                       .gate = 0.15,
                       .gain = 0.7});
         c.Add(0, Tone{.freq = 640, .env = Strike(0.018), .gate = 0.06, .gain = 0.3});
         c.Add(0, Noise{.cutoff = 1100,
                        .q = 1.5,
                        .env = Strike(0.012, 0.0004),
                        .gate = 0.04,
                        .seed = 61,
                        .gain = 0.8});
       }},
      {"1010_pop", 0.45,
       [](Clip& c) {
         c.Add(0, Tone{.freq = 420,
                       .freqEnd = 1260,
                       .glide = 0.05,
                       .env = Strike(0.06, 0.001),
                       .gate = 0.12,
                       .gain = 0.6});
         c.Add(0, Noise{.cutoff = 2600,
                        .q = 1.2,
                        .env = Strike(0.02, 0.0005),
                        .gate = 0.05,
                        .seed = 62,
                        .gain = 0.4});
         c.Add(0.03,
               Bell{.freq = Pitch("E6"), .ratio = 2, .index = 0.8, .decay = 0.12, .gain = 0.25});
         c.Add(0.07,
               Bell{.freq = Pitch("B6"), .ratio = 2, .index = 0.8, .decay = 0.12, .gain = 0.2});
       }},
      {"drop_hit", 0.3,
       [](Clip& c) {
         // The fast fall from 150 to 55 Hz is what makes a thump rather than a hum. The triangle
         // tone added next starts an octave higher and fades three times as fast, giving the hit
         // its edge.
         c.Add(0, Tone{.freq = 150,
                       .freqEnd = 55,
                       .glide = 0.07,
                       .env = Strike(0.09, 0.001),
                       .gate = 0.22,
                       .gain = 0.9});
         c.Add(0, Tone{.freq = 300,
                       .freqEnd = 160,
                       .glide = 0.03,
                       .wave = Wave::kTriangle,
                       .env = Strike(0.03, 0.001),
                       .gate = 0.08,
                       .gain = 0.25});
         c.Add(0, Noise{.filter = Filter::kLow,
                        .cutoff = 900,
                        .env = Strike(0.02, 0.0005),
                        .gate = 0.06,
                        .seed = 71,
                        .gain = 0.7});
       }},
      {"drop_merge2", 0.6,
       [](Clip& c) {
         // The second tone starts 0.06 s later at 495 Hz, 1.5 times 330, a fifth above. Both rise
         // an octave in 0.07 s, so they keep the same interval on arrival.
         c.Add(0, Tone{.freq = 330,
                       .freqEnd = 660,
                       .glide = 0.07,
                       .env = {0.003, 0.08, 0, 0.03},
                       .gate = 0.14,
                       .gain = 0.5});
         c.Add(0.06, Tone{.freq = 495,
                          .freqEnd = 990,
                          .glide = 0.07,
                          .env = {0.003, 0.08, 0, 0.03},
                          .gate = 0.14,
                          .gain = 0.4});
         c.Add(0.1,
               Bell{.freq = Pitch("E6"), .ratio = 2, .index = 0.7, .decay = 0.15, .gain = 0.25});
       }},
      {"slide_move", 0.3,
       [](Clip& c) {
         c.Add(0, Noise{.cutoff = 500,
                        .cutoffEnd = 2200,
                        .sweep = 0.16,
                        .q = 1.3,
                        .env = {0.05, 0.07, 0, 0.05},
                        .gate = 0.12,
                        .seed = 81,
                        .gain = 1});
         c.Add(0, Tone{.freq = 180,
                       .freqEnd = 120,
                       .glide = 0.1,
                       .env = {0.02, 0.06, 0, 0.03},
                       .gate = 0.1,
                       .gain = 0.15});
       }},
      {"slide_lightning", 1.0,
       [](Clip& c) {
         c.Add(0, Noise{.filter = Filter::kHigh,
                        .cutoff = 2500,
                        .env = {0.002, 0.35, 0, 0.1},
                        .gate = 0.6,
                        .crackle = 120,
                        .seed = 91,
                        .gain = 0.9});
         // A vibrato of 40 Hz is too fast to be heard as a wobble; with a swing of 150 cents it
         // roughens the falling tone into a buzz.
         c.Add(0, Tone{.freq = 1400,
                       .freqEnd = 120,
                       .glide = 0.35,
                       .wave = Wave::kSaw,
                       .soften = 0.25,
                       .env = Strike(0.15, 0.002),
                       .gate = 0.35,
                       .vibratoHz = 40,
                       .vibratoCents = 150,
                       .gain = 0.25});
         c.Add(0.05, Noise{.filter = Filter::kLow,
                           .cutoff = 180,
                           .q = 0.8,
                           .env = {0.02, 0.3, 0, 0.2},
                           .gate = 0.5,
                           .seed = 92,
                           .gain = 1.4});
       }},
      {"dice_put", 0.25,
       [](Clip& c) {
         // The die lands and bounces twice: the gaps shrink from 0.07 to 0.05 s and the gains from
         // 1.0 to 0.15, while the pitch rises a little. Each clack has its own seed, so the clicks
         // are not copies of one another.
         Clack(c, 0, 480, 1.0, 101);
         Clack(c, 0.07, 560, 0.4, 102);
         Clack(c, 0.12, 600, 0.15, 103);
       }},
      {"dice_rotate", 0.18,
       [](Clip& c) {
         c.Add(0, Noise{.cutoff = 1200,
                        .cutoffEnd = 3600,
                        .sweep = 0.08,
                        .q = 1.5,
                        .env = {0.02, 0.04, 0, 0.03},
                        .gate = 0.06,
                        .seed = 104,
                        .gain = 0.6});
         c.Add(0.04, Tone{.freq = 1900, .env = Strike(0.008), .gate = 0.03, .gain = 0.3});
       }},
      {"dice_bombprepare", 1.0,
       [](Clip& c) {
         // A sustain level of 1 leaves nothing to decay to, so the fizz holds its full level until
         // the gate closes and then stops within its release. The tension comes from the tone
         // below, not from a swell in the noise.
         c.Add(0, Noise{.filter = Filter::kHigh,
                        .cutoff = 3500,
                        .env = {0.05, 1, 1, 0.12},
                        .gate = 0.8,
                        .crackle = 250,
                        .seed = 111,
                        .gain = 0.5});
         // The glide lasts as long as the gate, 0.85 s, so the pitch is still rising when the tone
         // is let go. With the 0.08 s release it ends at 0.93 s, inside the one-second clip.
         c.Add(0, Tone{.freq = 300,
                       .freqEnd = 1000,
                       .glide = 0.85,
                       .wave = Wave::kTriangle,
                       .soften = 0.2,
                       .env = {0.05, 1, 1, 0.08},
                       .gate = 0.85,
                       .tremoloHz = 14,
                       .tremoloDepth = 0.7,
                       .gain = 0.35});
       }},
      {"dice_explosion", 1.6,
       [](Clip& c) {
         // The cutoff falls from 3500 to 120 Hz over 0.9 s, so the blast opens bright and sinks to
         // a rumble. The gate of 1.1 s outlasts the sweep.
         c.Add(0, Noise{.filter = Filter::kLow,
                        .cutoff = 3500,
                        .cutoffEnd = 120,
                        .sweep = 0.9,
                        .env = Strike(0.35, 0.002),
                        .gate = 1.1,
                        .seed = 121,
                        .gain = 1.2});
         c.Add(0, Tone{.freq = 95,
                       .freqEnd = 32,
                       .glide = 0.35,
                       .env = Strike(0.3, 0.001),
                       .gate = 0.6,
                       .gain = 1.0});
         c.Add(0.05, Noise{.cutoff = 1500,
                           .env = {0.01, 0.4, 0, 0.2},
                           .gate = 0.7,
                           .crackle = 40,
                           .seed = 122,
                           .gain = 0.5});
       }},
      {"dice_jar_full", 1.5,
       [](Clip& c) {
         // Ten notes 0.045 s apart put the last at 0.405 s. The chord below starts at 0.45 s,
         // exactly one step later, so it lands in rhythm as the eleventh beat; a change to the
         // step or the number of notes moves that point.
         Arpeggio(c, 0, {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6"}, 0.045,
                  Bell{.ratio = 2, .index = 0.9, .decay = 0.18, .gain = 0.22});
         for (std::string_view note : {"C6", "E6", "G6", "C7"}) {
           c.Add(0.45, Bell{.freq = Pitch(note),
                            .ratio = 2,
                            .index = 0.8,
                            .decay = 0.4,
                            .attack = 0.004,
                            .gain = 0.15});
         }
         Sparkles(c, 0.45, 0.8, 5, 123, 0.12);
       }},
      {"dice_gameover", 1.9,
       [](Clip& c) {
         static constexpr std::string_view kNotes[] = {"G4", "F#4", "F4"};
         // The notes fall by a semitone every 0.28 s, each doubled an octave lower by a plain tone
         // at half the frequency. The final E4 and its E3 start at 0.84 s, which is 3 times 0.28,
         // so they continue both the rhythm and the descent.
         for (int i = 0; i < 3; ++i) {
           c.Add(0.28 * i, Brass(kNotes[i], 0.22, 0.35));
           c.Add(0.28 * i, Tone{.freq = Pitch(kNotes[i]) / 2,
                                .env = {0.03, 0.4, 0.7, 0.1},
                                .gate = 0.22,
                                .gain = 0.2});
         }
         c.Add(0.84, Brass("E4", 0.8, 0.35, 25));
         c.Add(0.84,
               Tone{.freq = Pitch("E3"), .env = {0.03, 0.4, 0.7, 0.15}, .gate = 0.8, .gain = 0.2});
       }},
      {"ball_select", 0.25,
       [](Clip& c) {
         c.Add(0, Bell{.freq = Pitch("G6"),
                       .ratio = 2,
                       .index = 0.7,
                       .decay = 0.06,
                       .indexDecay = 0.02,
                       .gain = 0.5});
         c.Add(0, Tone{.freq = Pitch("G5"), .env = Strike(0.03), .gate = 0.08, .gain = 0.25});
         c.Add(0, Noise{.filter = Filter::kHigh,
                        .cutoff = 5000,
                        .env = Strike(0.003, 0.0003),
                        .gate = 0.01,
                        .seed = 131,
                        .gain = 0.1});
       }},
      {"ball_bottle_show", 0.7,
       [](Clip& c) {
         c.Add(0, Noise{.cutoff = 500,
                        .cutoffEnd = 3000,
                        .sweep = 0.3,
                        .q = 0.9,
                        .env = {0.15, 0.12, 0, 0.1},
                        .gate = 0.2,
                        .seed = 132,
                        .gain = 0.5});
         c.Add(0.2,
               Bell{.freq = Pitch("G6"), .ratio = 2, .index = 0.6, .decay = 0.15, .gain = 0.2});
         c.Add(0.27,
               Bell{.freq = Pitch("D7"), .ratio = 2, .index = 0.6, .decay = 0.15, .gain = 0.15});
       }},
      {"ball_bottle_complete", 1.2,
       [](Clip& c) {
         // These notes start at 0, 0.04 and 0.08 s. The C7 below waits until 0.14 s rather than
         // the regular 0.12 and has half the gain, so it rings out as an answer to the chord.
         Arpeggio(c, 0, {"C6", "E6", "G6"}, 0.04,
                  Bell{.ratio = 3, .index = 0.6, .decay = 0.35, .gain = 0.3});
         c.Add(0.14,
               Bell{.freq = Pitch("C7"), .ratio = 3, .index = 0.6, .decay = 0.3, .gain = 0.15});
         Sparkles(c, 0.15, 0.4, 3, 133, 0.12);
       }},
      {"ball_cap_on", 0.25,
       [](Clip& c) {
         c.Add(0, Tone{.freq = 900,
                       .freqEnd = 520,
                       .glide = 0.03,
                       .env = Strike(0.02),
                       .gate = 0.06,
                       .gain = 0.5});
         c.Add(0, Noise{.cutoff = 2800,
                        .q = 3,
                        .env = Strike(0.006, 0.0004),
                        .gate = 0.02,
                        .seed = 134,
                        .gain = 0.6});
         // The second click, 55 ms after the first and with a higher cutoff, makes the cap seem to
         // touch and then snap shut.
         c.Add(0.055, Noise{.cutoff = 3800,
                            .q = 3,
                            .env = Strike(0.006, 0.0004),
                            .gate = 0.02,
                            .seed = 135,
                            .gain = 0.5});
         c.Add(0.055, Tone{.freq = 1400, .env = Strike(0.01), .gate = 0.03, .gain = 0.25});
       }},
      {"ball_levelcomplete", 2.2,
       [](Clip& c) {
         // Built like bestmerge: short notes 0.12 s apart lead to a long one at 0.36 s, where the
         // chord, the low drum and a bell enter together. Those start times have to move as one.
         c.Add(0, Brass("C5", 0.1, 0.3));
         c.Add(0.12, Brass("E5", 0.1, 0.3));
         c.Add(0.24, Brass("G5", 0.1, 0.3));
         c.Add(0.36, Brass("C6", 0.9, 0.3, 12));
         for (std::string_view note : {"E4", "G4", "C5"}) c.Add(0.36, Brass(note, 0.9, 0.12));
         c.Add(0.36, Tone{.freq = 98,
                          .freqEnd = 90,
                          .glide = 0.2,
                          .env = Strike(0.35, 0.002),
                          .gate = 0.9,
                          .gain = 0.5});
         c.Add(0.36,
               Bell{.freq = Pitch("C7"), .ratio = 2, .index = 0.8, .decay = 0.35, .gain = 0.12});
         c.Add(0.42,
               Bell{.freq = Pitch("G6"), .ratio = 2, .index = 0.8, .decay = 0.35, .gain = 0.12});
         Sparkles(c, 0.4, 1.1, 10, 136, 0.12);
       }},
      {"slide_combo_1", 0.5,
       [](Clip& c) {
         c.Add(0, Noise{.cutoff = 1400,
                        .q = 0.9,
                        .env = Strike(0.06, 0.001),
                        .gate = 0.15,
                        .seed = 141,
                        .gain = 0.9});
         c.Add(0, Noise{.filter = Filter::kHigh,
                        .cutoff = 5000,
                        .env = Strike(0.1, 0.001),
                        .gate = 0.2,
                        .crackle = 300,
                        .seed = 142,
                        .gain = 0.4});
         c.Add(0, Tone{.freq = 200,
                       .freqEnd = 90,
                       .glide = 0.06,
                       .env = Strike(0.07),
                       .gate = 0.15,
                       .gain = 0.6});
         // Shard frequencies are given in hertz, not as notes, and are rung with a ratio of 1.41,
         // so the splinters clash instead of forming a chord. They start at 0.01, 0.03 and 0.05 s,
         // just behind the impact.
         static constexpr double kShards[] = {2100, 2900, 3500};
         for (int i = 0; i < 3; ++i) {
           c.Add(
               0.01 + 0.02 * i,
               Bell{.freq = kShards[i], .ratio = 1.41, .index = 0.8, .decay = 0.05, .gain = 0.15});
         }
       }},
  };

  // Merge combos climb a pentatonic scale, one step per combo, sparkling more as they rise.
  static constexpr std::string_view kComboNotes[] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6"};
  // The upper bound has to match the seven notes in the table, since n - 1 is used as its index.
  for (int n = 1; n <= 7; ++n) {
    // The lambda captures n by value because it runs in main, long after this loop has ended; a
    // reference would dangle. The note table needs no capture because it is static.
    effects.push_back(
        {"dice_combo_" + std::to_string(n), 0.7, [n](Clip& c) {
           double f = Pitch(kComboNotes[n - 1]);
           c.Add(0, Pluck{.freq = f, .decay = 0.28, .gain = 0.6});
           c.Add(0, Bell{.freq = 2 * f, .ratio = 2, .index = 0.6, .decay = 0.15, .gain = 0.18});
           // From the fourth combo on, a bell at three times the frequency, an octave and a fifth
           // up, is added. Its gain grows from 0.06 at n = 4 to 0.24 at n = 7.
           if (n >= 4) {
             c.Add(0.04, Bell{.freq = 3 * f,
                              .ratio = 2,
                              .index = 0.6,
                              .decay = 0.12,
                              .gain = 0.06 * (n - 3)});
           }
           // The first combo asks for 0 sparkles and gets none; the seventh gets 6. Adding n to
           // the seed scatters them differently for each combo.
           Sparkles(c, 0.05, 0.25, n - 1, 200 + n, 0.1);
         }});
  }

  // Drop bonuses: a rising major arpeggio that starts higher and runs longer for each level.
  static constexpr std::string_view kBonusRoots[] = {"C5", "E5", "G5", "C6"};
  for (int n = 1; n <= 4; ++n) {
    effects.push_back(
        {"drop_bonus_" + std::to_string(n), 1.0, [n](Clip& c) {
           // Semitones above the root: the root itself, major third, fifth, octave, and the third
           // above that octave.
           static constexpr double kSteps[] = {0, 4, 7, 12, 16};
           double root = Pitch(kBonusRoots[n - 1]);
           // Levels 1 to 4 play 2, 3, 4 and 5 notes. Five is also the length of the step table, so
           // a further level would need another step as well as another root.
           int notes = n == 1 ? 2 : n + 1;
           for (int i = 0; i < notes; ++i) {
             // Level 1 has just two notes, and they are the root and the fifth, C5 and G5, instead
             // of the root and the third that the table would give.
             double step = n == 1 && i == 1 ? 7 : kSteps[i];
             double f = Semitones(root, step);
             c.Add(0.07 * i, Pluck{.freq = f, .decay = 0.25, .gain = 0.5});
             c.Add(0.07 * i,
                   Bell{.freq = 2 * f, .ratio = 2, .index = 0.6, .decay = 0.12, .gain = 0.15});
           }
         }});
  }
  return effects;
}

// The cast comes before the division so that the length keeps its fraction. It is called on
// finished samples, so the levels printed are those of the sound as written, apart from rounding
// to 16 bits.
void Report(const std::string& name, const Samples& s, int rate) {
  std::printf("%-22s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS\n", name.c_str(),
              static_cast<double>(s.size()) / rate, ToDb(Peak(s)), ToDb(Rms(s)));
}

}  // namespace

// Returns 0 on success, 2 for wrong arguments and 1 when a file cannot be written. It stops at the
// first failed write, and the files written before it stay in place.
int main(int argc, char** argv) {
  // The length is tested before argv[2] is read, so a missing argument is never touched. What
  // passes is one directory, alone or followed by exactly --report.
  if (argc < 2 || (argc == 3 && std::string_view(argv[2]) != "--report") || argc > 3) {
    std::fprintf(stderr, "usage: %s <asset dir> [--report]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const bool report = argc == 3;
  std::error_code ec;
  // The overload taking an error code doesn't throw, and a directory that already exists is no
  // error. If one can't be created, the failure shows up in the first WriteWav into it, which
  // reports the path.
  std::filesystem::create_directories(root / "Audios", ec);
  std::filesystem::create_directories(root / "Bgm", ec);

  std::string error;
  for (const Effect& effect : Effects()) {
    Clip clip(kEffectRate, effect.seconds);
    effect.make(clip);
    // The clip is not used again after this, so its buffer can be given up.
    Samples samples = std::move(clip.data());
    // Finishing needs the complete mix, so it follows make, and it has to precede WriteWav, which
    // clamps samples to the range -1 to 1 as it encodes them.
    FinishEffect(samples, kEffectRate);
    if (!WriteWav(root / "Audios" / (effect.name + ".wav"), samples, kEffectRate, error)) {
      std::fprintf(stderr, "synth_sounds: %s\n", error.c_str());
      return 1;
    }
    if (report) Report(effect.name, samples, kEffectRate);
  }

  // At 22050 samples a second, 20 s come to 441000 samples, or 882000 bytes of sound data. The
  // result goes straight to the file: reshaping its start or end here would break the join between
  // the loop's end and its beginning.
  Samples music = ComposeMusic(kMusicRate);
  if (!WriteWav(root / "Bgm" / "bgm.wav", music, kMusicRate, error)) {
    std::fprintf(stderr, "synth_sounds: %s\n", error.c_str());
    return 1;
  }
  if (report) Report("bgm", music, kMusicRate);
  return 0;
}
