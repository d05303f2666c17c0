#pragma once
// The building blocks of the generated sounds: a seeded noise source, biquad filters, envelopes,
// oscillators with gliding pitch, and the finishing steps (level, edge fades, seamless loops).
// Everything is plain double arithmetic on mono signals at one rate, so a run always gives the
// same samples.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tuft::soundgen {

inline constexpr int kRate = 44100;
using Signal = std::vector<double>;

// SplitMix64: tiny, fast and identical on every platform (the standard distributions are not).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // A seed from a name, so that each sound keeps its noise whatever the order of generation.
  static Rng ForName(std::string_view name);
  std::uint64_t Next();
  double Uniform();                    // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  double Noise() { return Uniform() * 2.0 - 1.0; }

 private:
  std::uint64_t state_;
};

// A second-order filter (the audio EQ cookbook forms); Set* may be called per sample for sweeps.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q = 0.7071);
  static Biquad HighPass(double hz, double q = 0.7071);
  static Biquad BandPass(double hz, double q);  // 0 dB at the centre
  void SetLowPass(double hz, double q);
  void SetHighPass(double hz, double q);
  void SetBandPass(double hz, double q);
  double Process(double x);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

std::size_t Frames(double seconds);
double TimeOf(std::size_t frame);
// 0 before `start`; a smooth (half-cosine) rise over `attack`, then exponential decay with time
// constant `decay`.
double Hit(double t, double start, double attack, double decay);
// A smooth bump from `start` to `start + length` (sin² shaped), 0 outside.
double Bell(double t, double start, double length);
// Exponential glide from `from` to `to` Hz over `seconds`, then held.
double Glide(double t, double from, double to, double seconds);

// A sine whose frequency may change every sample without clicks.
class Oscillator {
 public:
  // The next sample at `hz`; harmonics weigh overtones 2, 3, ... of the same phase.
  double Next(double hz);
  double NextHarmonics(double hz, const std::vector<double>& overtoneWeights);

 private:
  double phase_ = 0;
};

// A bell-like note: a few partials at fixed ratios, each with its own decay; added into `out`.
struct Partial {
  double ratio;
  double weight;
  double decay;  // seconds
};
void AddNote(Signal& out, double start, double hz, double gain, double attack,
             const std::vector<Partial>& partials);

// Finishing.
double Peak(const Signal& signal);
void ScaleToPeak(Signal& signal, double dbfs);
// A linear rise over the first `fadeInSeconds` and a half-cosine fall over the last
// `fadeOutSeconds`.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);
// Folds the last `overlapSeconds` of a signal onto its start with an equal-power crossfade: the
// result is that much shorter and its end runs on into its beginning without a seam.
Signal FoldIntoLoop(const Signal& signal, double overlapSeconds);
// Adds `event` into a loop starting at `start` seconds, wrapping around its end.
void AddWrapped(Signal& loop, const Signal& event, double start, double gain);

}  // namespace tuft::soundgen
