/*
 * Implements the sample-level building blocks and the finishing steps. The generator, filters and
 * oscillators carry state from call to call, so each voice needs its own filter and oscillator,
 * called once per frame; envelopes and glides depend only on their arguments. Notes and wrapped
 * events are added into a signal that already has its length.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tuft::soundgen {
namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
}  // namespace

Rng Rng::ForName(std::string_view name) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (char c : name) {
    // The cast keeps the hash the same whether char is signed or not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return Rng(hash);
}

std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly. The largest result is 1 - 2^-53, so 1.0 is never returned.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

Biquad Biquad::LowPass(double hz, double q) {
  Biquad filter;
  filter.SetLowPass(hz, q);
  return filter;
}

Biquad Biquad::HighPass(double hz, double q) {
  Biquad filter;
  filter.SetHighPass(hz, q);
  return filter;
}

Biquad Biquad::BandPass(double hz, double q) {
  Biquad filter;
  filter.SetBandPass(hz, q);
  return filter;
}

void Biquad::SetLowPass(double hz, double q) {
  // w is the angle per sample. hz must stay between 0 and 22050, where sin(w) is positive, or the
  // filter becomes unstable. A constant input passes with gain 2(1 - c) / (2 - 2c) = 1.
  const double w = kTau * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double hz, double q) {
  const double w = kTau * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double hz, double q) {
  const double w = kTau * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Dividing by a0 lets Process leave that term out. The history is untouched, so a filter can be
// retuned between samples.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

std::size_t Frames(double seconds) {
  // Rounding keeps a product that lands just below a whole frame from losing that frame.
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double TimeOf(std::size_t frame) { return static_cast<double>(frame) / kRate; }

double Hit(double t, double start, double attack, double decay) {
  const double local = t - start;
  if (local < 0) return 0;
  // A zero attack never reaches this division. With attack 0.002 and decay 0.04, the level at
  // 0.042 s is 1/e, about 0.37.
  if (local < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * local / attack);
  return std::exp(-(local - attack) / decay);
}

double Bell(double t, double start, double length) {
  const double local = (t - start) / length;
  if (local <= 0 || local >= 1) return 0;
  const double s = std::sin(std::numbers::pi * local);
  return s * s;
}

double Glide(double t, double from, double to, double seconds) {
  const double progress = std::clamp(t / seconds, 0.0, 1.0);
  // Equal times give equal pitch ratios: 700 to 1400 passes 990 halfway. Both ends must be
  // positive.
  return from * std::pow(to / from, progress);
}

double Oscillator::Next(double hz) {
  const double value = std::sin(kTau * phase_);
  phase_ += hz / kRate;
  phase_ -= std::floor(phase_);
  return value;
}

double Oscillator::NextHarmonics(double hz, const std::vector<double>& overtoneWeights) {
  double value = std::sin(kTau * phase_);
  for (std::size_t i = 0; i < overtoneWeights.size(); ++i) {
    // The phase counts turns and wraps at 1; whole multiples of it stay continuous across that
    // wrap.
    value += overtoneWeights[i] * std::sin(kTau * phase_ * static_cast<double>(i + 2));
  }
  phase_ += hz / kRate;
  phase_ -= std::floor(phase_);
  return value;
}

void AddNote(Signal& out, double start, double hz, double gain, double attack,
             const std::vector<Partial>& partials) {
  const std::size_t first = Frames(start);
  for (std::size_t i = first; i < out.size(); ++i) {
    const double local = TimeOf(i - first);
    double value = 0;
    for (const Partial& partial : partials) {
      const double env = Hit(local, 0, attack, partial.decay);
      value += partial.weight * env * std::sin(kTau * hz * partial.ratio * local);
    }
    out[i] += gain * value;
  }
}

double Peak(const Signal& signal) {
  double peak = 0;
  for (double v : signal) peak = std::max(peak, std::fabs(v));
  return peak;
}

void ScaleToPeak(Signal& signal, double dbfs) {
  const double peak = Peak(signal);
  // A silent or empty signal has no level to scale and stays as it is.
  if (peak <= 0) return;
  const double gain = std::pow(10.0, dbfs / 20.0) / peak;
  for (double& v : signal) v *= gain;
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t in = std::min(Frames(fadeInSeconds), signal.size());
  const std::size_t out = std::min(Frames(fadeOutSeconds), signal.size());
  for (std::size_t i = 0; i < in; ++i)
    signal[i] *= static_cast<double>(i) / static_cast<double>(in);
  // The fade counts back from the last sample, which gets factor 0.
  for (std::size_t i = 0; i < out; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(out);
    signal[signal.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
  }
}

Signal FoldIntoLoop(const Signal& signal, double overlapSeconds) {
  const std::size_t overlap = Frames(overlapSeconds);
  // The signal must last at least twice the overlap, since the loop below rewrites that many
  // frames at the start.
  const std::size_t length = signal.size() - overlap;
  Signal loop(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(length));
  for (std::size_t i = 0; i < overlap; ++i) {
    // Equal power suits the uncorrelated noise that the loops are made of.
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
    const double fadeIn = std::sin(0.5 * std::numbers::pi * x);
    const double fadeOut = std::cos(0.5 * std::numbers::pi * x);
    // The result opens almost entirely on signal[length], the frame that followed its last one,
    // which is why the join is smooth.
    loop[i] = signal[i] * fadeIn + signal[length + i] * fadeOut;
  }
  return loop;
}

void AddWrapped(Signal& loop, const Signal& event, double start, double gain) {
  const std::size_t first = Frames(start);
  for (std::size_t i = 0; i < event.size(); ++i) loop[(first + i) % loop.size()] += gain * event[i];
}

}  // namespace tuft::soundgen
