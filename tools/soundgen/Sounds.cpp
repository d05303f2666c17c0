/*
 * Synthesises the game's sounds from noise, filters, oscillators and decaying notes. Each entry in
 * the recipe table pairs a file name with a maker function and a peak level; Render seeds a
 * generator from the name, runs the maker, sets the peak and, for one-shot sounds, cuts and fades
 * the tail. Makers balance their layers only against each other, because that final scaling
 * replaces the overall level. The order in which a maker draws random values is part of its sound.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tuft::soundgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
// Tails below this level (dBFS, after the peak is set) are cut off; nobody hears them.
constexpr double kTailFloorDbfs = -66.0;

// Partial sets: a struck chime, a softer chime, a bright coin.
const std::vector<Partial> kBell = {
    {1.0, 1.0, 0.22}, {2.0, 0.28, 0.12}, {2.76, 0.14, 0.07}, {4.07, 0.05, 0.04}};
// The 1.003 partial beats against the fundamental: at 2093 Hz the two lie about 6.3 Hz apart, so
// the ring wavers about six times a second.
const std::vector<Partial> kBellLong = {
    {1.0, 1.0, 0.42}, {1.003, 0.35, 0.40}, {2.0, 0.25, 0.2}, {2.76, 0.12, 0.1}};
const std::vector<Partial> kChime = {{1.0, 1.0, 0.28}, {2.0, 0.18, 0.14}, {3.0, 0.06, 0.08}};
const std::vector<Partial> kCoin = {
    {1.0, 1.0, 0.12}, {2.0, 0.45, 0.08}, {3.01, 0.28, 0.05}, {4.2, 0.14, 0.03}};

// Fills a signal of `seconds` from a function of (time, rng).
template <class Fn>
Signal Make(double seconds, Fn&& sample) {
  // The function runs once per frame in time order. The filters and oscillators that callers
  // capture depend on this, since each call advances their state by one sample.
  Signal s(Frames(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = sample(TimeOf(i));
  return s;
}

// --- cuts: short, crisp, bright -------------------------------------------------------------

Signal CutFinger(Rng& rng) {
  Biquad band = Biquad::BandPass(4500, 0.9), high = Biquad::HighPass(1500);
  Oscillator snip;
  return Make(0.11, [&](double t) {
    // The envelope multiplies the filters' output, not their input, so they cannot smear the 1.5
    // ms attack. At 0.11 s it still stands at about 0.007, and the fade in Render takes that to
    // zero.
    const double noise = high.Process(band.Process(rng.Noise())) * Hit(t, 0, 0.0015, 0.022);
    const double tick = snip.Next(Glide(t, 3600, 2600, 0.02)) * Hit(t, 0, 0.0005, 0.006) * 0.35;
    return noise + tick;
  });
}

Signal CutSaw(Rng& rng) {
  Biquad band = Biquad::BandPass(3000, 1.4), low = Biquad::LowPass(6000);
  Oscillator buzz;
  // Weights near 1/n for harmonics 2 to 5 approximate a sawtooth. The highest harmonic starts at 5
  // * 680 = 3400 Hz, well under the 6000 Hz low-pass.
  const std::vector<double> overtones = {0.5, 0.33, 0.25, 0.2};
  return Make(0.12, [&](double t) {
    const double noise = band.Process(rng.Noise()) * Hit(t, 0, 0.001, 0.03);
    const double tone = low.Process(buzz.NextHarmonics(Glide(t, 680, 520, 0.1), overtones)) *
                        Hit(t, 0, 0.002, 0.025) * 0.12;
    return noise + tone;
  });
}

Signal CutBomb(Rng& rng) {
  Biquad band = Biquad::BandPass(1800, 0.8), crackFilter = Biquad::HighPass(3000);
  return Make(0.16, [&](double t) {
    // Body and crack each draw their own noise value, body first. Swapping these two lines would
    // change the samples for the same seed.
    const double body = band.Process(rng.Noise()) * Hit(t, 0, 0.002, 0.045);
    const double crack = crackFilter.Process(rng.Noise()) * Hit(t, 0, 0.0005, 0.008) * 0.6;
    return body + crack;
  });
}

// A blade sinking: a soft low rustle and a faint thump.
Signal Fall(Rng& rng) {
  Biquad low = Biquad::LowPass(900), band = Biquad::BandPass(420, 1.2);
  Oscillator thump;
  return Make(0.32, [&](double t) {
    const double rustle =
        (low.Process(rng.Noise()) * 0.6 + band.Process(rng.Noise()) * 0.8) * Hit(t, 0, 0.018, 0.07);
    const double body = thump.Next(Glide(t, 140, 70, 0.1)) * Hit(t, 0.005, 0.006, 0.06) * 0.25;
    return rustle + body;
  });
}

// --- saws ------------------------------------------------------------------------------------

// Two saws touching: a short metallic ping of inharmonic partials.
Signal SawHit(Rng& rng) {
  Signal s(Frames(0.25));
  // The higher a partial lies, the sooner it dies, so the ping loses its brightness as it fades.
  AddNote(s, 0, 1870, 1.0, 0.0005,
          {{1.0, 1.0, 0.07}, {1.594, 0.6, 0.05}, {2.358, 0.4, 0.035}, {3.011, 0.25, 0.025}});
  Biquad high = Biquad::HighPass(2000);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] += high.Process(rng.Noise()) * Hit(TimeOf(i), 0, 0.0003, 0.003) * 0.5;
  }
  return s;
}

// A saw against the fence: a duller knock.
Signal SawWallHit(Rng& rng) {
  Biquad band = Biquad::BandPass(900, 1.5);
  Oscillator knock;
  return Make(0.2, [&](double t) {
    return knock.Next(Glide(t, 210, 150, 0.05)) * Hit(t, 0, 0.001, 0.04) +
           band.Process(rng.Noise()) * Hit(t, 0, 0.0005, 0.015) * 0.7;
  });
}

// --- bonuses ---------------------------------------------------------------------------------

Signal Spawn(Rng&) {
  // The generator is unused, but the recipe table holds one function type, so the maker has to
  // accept it.
  Signal s(Frames(0.6));
  AddNote(s, 0, 1568.0, 1.0, 0.003, kChime);
  AddNote(s, 0.07, 2349.3, 0.8, 0.003, kChime);
  return s;
}

// A boom: a falling sine, a darkening rumble and a crack on top.
Signal Blast(Rng& rng, double seconds, double boomFrom, double boomTo, double boomDecay,
             double rumbleDecay) {
  Biquad rumble, crack = Biquad::HighPass(3000);
  Oscillator boom;
  return Make(seconds, [&](double t) {
    // Retuning for each sample changes only the coefficients and keeps the filter's history, so
    // the cutoff slides smoothly. With a boomDecay of 0.18 the cutoff reaches 200 Hz after 0.288 s
    // and the boom its lowest pitch after 0.252 s.
    rumble.SetLowPass(Glide(t, 3000, 200, boomDecay * 1.6), 0.7);
    return boom.Next(Glide(t, boomFrom, boomTo, boomDecay * 1.4)) * Hit(t, 0, 0.004, boomDecay) +
           rumble.Process(rng.Noise()) * Hit(t, 0, 0.002, rumbleDecay) * 0.9 +
           crack.Process(rng.Noise()) * Hit(t, 0, 0.0005, 0.004) * 0.5;
  });
}

Signal BonusBlast(Rng& rng) { return Blast(rng, 0.7, 110, 38, 0.18, 0.12); }

// A sweep across the field: band-passed noise whose centre glides.
Signal Whoosh(Rng& rng, double seconds, double start, double length, double from, double to) {
  Biquad band;
  return Make(seconds, [&](double t) {
    // Glide clamps its progress, so the centre waits at its first frequency before the start and
    // holds the last one after the sweep. Bell is zero during both, which hides them.
    band.SetBandPass(Glide(t - start, from, to, length), 2.0);
    return band.Process(rng.Noise()) * Bell(t, start, length);
  });
}

Signal BonusCross(Rng& rng) {
  Signal s = Whoosh(rng, 0.56, 0, 0.52, 600, 5000);
  AddNote(s, 0.3, 2637.0, 0.08, 0.004, kChime);
  return s;
}

Signal BonusDoubleCross(Rng& rng) {
  Signal s = Whoosh(rng, 0.72, 0, 0.5, 600, 5000);
  // The return sweep draws fresh noise from the same generator, so it is not a copy of the first.
  // Both calls must ask for the same duration, because the loop below indexes both signals by the
  // size of one.
  const Signal back = Whoosh(rng, 0.72, 0.15, 0.52, 5000, 600);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] += back[i];
  return s;
}

Signal BonusBigBang(Rng& rng) {
  Signal s = Blast(rng, 1.1, 90, 30, 0.35, 0.3);
  AddNote(s, 0.25, 1568.0, 0.12, 0.004, kBell);
  AddNote(s, 0.33, 2093.0, 0.12, 0.004, kBell);
  AddNote(s, 0.41, 2637.0, 0.12, 0.004, kBell);
  return s;
}

// --- level -----------------------------------------------------------------------------------

Signal LevelUp(Rng&) {
  Signal s(Frames(0.9));
  AddNote(s, 0.00, 1046.5, 0.8, 0.003, kBell);
  AddNote(s, 0.08, 1318.5, 0.8, 0.003, kBell);
  AddNote(s, 0.16, 1568.0, 0.8, 0.003, kBell);
  // This note has 0.66 s left to ring. With its 0.42 s decay the fundamental is still at about a
  // fifth of its level when the signal ends, so the fade in Render is what prevents a click.
  AddNote(s, 0.24, 2093.0, 1.0, 0.003, kBellLong);
  return s;
}

Signal LevelUpActivate(Rng&) {
  Signal s(Frames(0.6));
  AddNote(s, 0, 880.0, 1.0, 0.02, kChime);
  AddNote(s, 0, 1318.5, 0.7, 0.02, kChime);
  // The tremolo swings the gain between 0.85 and 1.15 nine times a second. It must run before the
  // next note is added, or that high chime would waver too.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 1.0 + 0.15 * std::sin(kTau * 9.0 * TimeOf(i));
  AddNote(s, 0.05, 3520.0, 0.1, 0.004, kChime);
  return s;
}

// --- interface -------------------------------------------------------------------------------

Signal Click(Rng& rng) {
  Biquad high = Biquad::HighPass(3000);
  Oscillator tick;
  return Make(0.04, [&](double t) {
    return tick.Next(2200) * Hit(t, 0, 0.0004, 0.006) +
           high.Process(rng.Noise()) * Hit(t, 0, 0.0002, 0.002) * 0.4;
  });
}

Signal ClickDisabled(Rng& rng) {
  Biquad low = Biquad::LowPass(1200);
  Oscillator tick;
  return Make(0.06, [&](double t) {
    return tick.Next(420) * Hit(t, 0, 0.001, 0.012) +
           low.Process(rng.Noise()) * Hit(t, 0, 0.0005, 0.006) * 0.3;
  });
}

Signal UpgradeClick(Rng&) {
  Oscillator pop, tick;
  return Make(0.09, [&](double t) {
    return pop.Next(Glide(t, 700, 1400, 0.04)) * Hit(t, 0, 0.001, 0.025) +
           tick.Next(3000) * Hit(t, 0, 0.0003, 0.003) * 0.3;
  });
}

Signal UpgradeClickDisabled(Rng&) {
  Biquad low = Biquad::LowPass(2000);
  Oscillator buzz;
  // Only harmonics 3 and 5 get weight, near 1/3 and 1/5, which approximates a square wave and
  // gives a hollow buzz.
  const std::vector<double> overtones = {0, 0.33, 0, 0.2};
  return Make(0.12, [&](double t) {
    return low.Process(buzz.NextHarmonics(Glide(t, 260, 180, 0.08), overtones)) *
           Hit(t, 0, 0.002, 0.04);
  });
}

Signal WindowOpen(Rng& rng) {
  Signal s = Whoosh(rng, 0.2, 0, 0.14, 800, 2500);
  Oscillator blip;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    // Shifting the glide by 0.02 s lines it up with the blip's envelope, so the rise starts as the
    // blip becomes audible.
    s[i] =
        s[i] * 0.6 + blip.Next(Glide(t - 0.02, 900, 1200, 0.04)) * Hit(t, 0.02, 0.002, 0.04) * 0.5;
  }
  return s;
}

// --- boosters --------------------------------------------------------------------------------

Signal IncomeBoosterStart(Rng& rng) {
  Signal s(Frames(0.7));
  AddNote(s, 0.00, 1318.5, 0.7, 0.002, kCoin);
  AddNote(s, 0.05, 1661.2, 0.75, 0.002, kCoin);
  AddNote(s, 0.10, 1975.5, 0.8, 0.002, kCoin);
  AddNote(s, 0.15, 2637.0, 1.0, 0.002, kBell);
  Biquad shimmer = Biquad::BandPass(8000, 2.0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] += shimmer.Process(rng.Noise()) * Bell(TimeOf(i), 0.1, 0.5) * 0.12;
  }
  return s;
}

Signal IncomeBoosterEnd(Rng&) {
  Signal s(Frames(0.55));
  AddNote(s, 0.00, 1975.5, 0.8, 0.003, kChime);
  AddNote(s, 0.12, 1318.5, 0.9, 0.003, kChime);
  return s;
}

// --- nature ----------------------------------------------------------------------------------

// One chirp of a small bird: a quick upward sweep with a fast vibrato.
void AddChirp(Signal& out, Rng& rng, double start, double baseHz) {
  // Each chirp draws four random values in this order; adding or moving a draw changes the later
  // chirps as well.
  const double length = rng.Range(0.06, 0.11);
  const double from = baseHz * rng.Range(0.9, 1.1);
  const double to = from * rng.Range(1.2, 1.5);
  const double vibratoHz = rng.Range(30, 45);
  Oscillator voice;
  const std::size_t first = Frames(start);
  const std::size_t count = Frames(length);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = TimeOf(i);
    const double hz = Glide(t, from, to, length) * (1.0 + 0.04 * std::sin(kTau * vibratoHz * t));
    out[first + i] += voice.NextHarmonics(hz, {0.1}) * Bell(t, 0, length);
  }
}

Signal BirdPhrase(Rng& rng, int chirps, double baseHz) {
  // The length leaves room for the latest possible ending: with 3 chirps the last starts by 0.32 s
  // and ends by 0.43 s, inside 0.58 s.
  Signal s(Frames(0.1 + chirps * 0.16));
  double at = 0.0;
  for (int i = 0; i < chirps; ++i) {
    AddChirp(s, rng, at, baseHz);
    at += rng.Range(0.12, 0.16);
  }
  return s;
}

Signal Bird(Rng& rng) { return BirdPhrase(rng, 3, 3200); }

// Steady rain: a bright hiss over a soft rumble, with drops scattered around the loop.
Signal RainLoop(Rng& rng) {
  constexpr double kLength = 2.5, kOverlap = 0.25;
  Biquad hissLow = Biquad::LowPass(6000), hissHigh = Biquad::HighPass(400),
         rumbleLow = Biquad::LowPass(700);
  Signal bed = Make(kLength + kOverlap, [&](double t) {
    // Whole cycles over the loop's length, so the swell matches across the fold.
    const double swell = 1.0 + 0.1 * std::sin(kTau * 2.0 * t / kLength);
    return (hissHigh.Process(hissLow.Process(rng.Noise())) * 0.6 +
            rumbleLow.Process(rng.Noise()) * 0.5) *
           swell;
  });
  // Folding shortens the 2.75 s bed to 2.5 s. The drops come afterwards so that the crossfade does
  // not weaken those near the start.
  Signal loop = FoldIntoLoop(bed, kOverlap);
  const int drops = static_cast<int>(kLength * 32);
  for (int d = 0; d < drops; ++d) {
    const double start = rng.Range(0, kLength);
    const double hz = rng.Range(1400, 4200);
    const double decay = rng.Range(0.004, 0.012);
    const double gain = rng.Range(0.05, 0.3);
    Oscillator ping;
    const Signal drop = Make(0.05, [&](double t) {
      return ping.Next(Glide(t, hz, hz * 0.6, decay * 3)) * Hit(t, 0, 0.0005, decay);
    });
    // A drop starting at 2.48 s lasts until 2.53 s, so its last 0.03 s lands at the loop's
    // beginning.
    AddWrapped(loop, drop, start, gain);
  }
  return loop;
}

// A quiet meadow: wind that swells and settles, leaves, and birds now and then.
Signal AmbientLoop(Rng& rng) {
  constexpr double kLength = 6.0, kOverlap = 0.5;
  Biquad windLow = Biquad::LowPass(500), windBand = Biquad::BandPass(320, 0.8),
         leaves = Biquad::HighPass(2500);
  Signal wind = Make(kLength + kOverlap, [&](double t) {
    // The three swells run 1, 2 and 3 whole cycles in 6 s, so each has the same value on both
    // sides of the fold. A fractional count would break that.
    const double slow = 0.65 + 0.35 * std::sin(kTau * t / kLength);
    const double gust = 0.7 + 0.3 * std::sin(kTau * 2.0 * t / kLength + 1.3);
    const double rustle = 0.5 + 0.5 * std::sin(kTau * 3.0 * t / kLength + 0.4);
    return windLow.Process(rng.Noise()) * slow + windBand.Process(rng.Noise()) * gust * 0.6 +
           leaves.Process(rng.Noise()) * rustle * 0.04;
  });
  Signal loop = FoldIntoLoop(wind, kOverlap);
  // With the wind at -24 and each phrase at -18 dBFS, the birds peak 6 dB above it. Render later
  // rescales the mix as a whole, which keeps that ratio.
  ScaleToPeak(loop, -24.0);
  struct Call {
    double at;
    int chirps;
    double baseHz;
  };
  for (const Call& call :
       {Call{0.6, 3, 3200}, Call{2.4, 2, 2300}, Call{4.1, 4, 3600}, Call{5.2, 2, 2800}}) {
    Signal phrase = BirdPhrase(rng, call.chirps, call.baseHz);
    ScaleToPeak(phrase, -18.0);
    AddWrapped(loop, phrase, call.at, 1.0);
  }
  return loop;
}

void TrimTail(Signal& signal) {
  // The floor is an absolute level, 10^(-66/20) or about 0.0005, so the peak must already be set
  // when this runs.
  const double floor = std::pow(10.0, kTailFloorDbfs / 20.0);
  std::size_t last = signal.size();
  while (last > 0 && std::fabs(signal[last - 1]) < floor) --last;
  // About 5 ms is kept after the last sample above the floor, if the signal has that much. A
  // signal wholly below the floor leaves last at 0 and shrinks to those 5 ms.
  signal.resize(std::min(signal.size(), last + Frames(0.005)));
}

}  // namespace

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. A file name also seeds its sound: renaming an entry changes its noise.
const std::vector<SoundRecipe>& Recipes() {
  static const std::vector<SoundRecipe> recipes = {
      {"cut_finger.wav", "a blade cut by the finger", CutFinger, -12.0, false},
      {"cut_saw.wav", "a blade cut by a saw", CutSaw, -12.0, false},
      {"cut_bomb.wav", "a blade cut by a bonus", CutBomb, -12.0, false},
      {"fall.wav", "a cut blade sinking", Fall, -20.0, false},
      {"saw_hit.wav", "two saws colliding", SawHit, -15.0, false},
      {"saw_wall_hit.wav", "a saw hitting the fence", SawWallHit, -15.0, false},
      {"spawn.wav", "a bonus dropping onto the field", Spawn, -14.0, false},
      {"bonus_blast.wav", "the bomb bonus going off", BonusBlast, -12.0, false},
      {"bonus_cross.wav", "the cross bonus sweeping the field", BonusCross, -14.0, false},
      {"bonus_double_cross.wav", "the double cross bonus", BonusDoubleCross, -14.0, false},
      {"bonus_big_bang.wav", "the big bang bonus", BonusBigBang, -12.0, false},
      {"level_up.wav", "the level-up button pressed", LevelUp, -13.0, false},
      {"level_up_activate.wav", "the level bar full, level-up ready", LevelUpActivate, -16.0,
       false},
      {"click.wav", "a window button", Click, -14.0, false},
      {"click_disabled.wav", "a window button that does nothing", ClickDisabled, -18.0, false},
      {"upgrade_click.wav", "an upgrade bought", UpgradeClick, -13.0, false},
      {"upgrade_click_disabled.wav", "an upgrade that cannot be bought", UpgradeClickDisabled,
       -18.0, false},
      {"window_open.wav", "a window opening", WindowOpen, -16.0, false},
      {"income_booster_start.wav", "the income booster starting", IncomeBoosterStart, -13.0, false},
      {"income_booster_end.wav", "the income booster ending", IncomeBoosterEnd, -15.0, false},
      {"bird.wav", "a single bird call", Bird, -16.0, false},
      {"rain_loop.wav", "rain while the grow booster runs (loop)", RainLoop, -16.0, true},
      {"ambient_loop.wav", "wind and birds under the whole game (loop)", AmbientLoop, -16.0, true},
  };
  return recipes;
}

Signal Render(const SoundRecipe& recipe) {
  Rng rng = Rng::ForName(recipe.file);
  Signal signal = recipe.make(rng);
  ScaleToPeak(signal, recipe.peakDbfs);
  // A loop skips both steps, since a shortened or faded end would break its seam. For the rest,
  // trimming comes first so that the fade falls on the audible end: a 0.4 s result fades over 0.1
  // s. The zero fade-in keeps attacks sharp.
  if (!recipe.loop) {
    TrimTail(signal);
    // A quarter of the sound (at most 0.2 s) lets ringing notes die away instead of stopping.
    FadeEdges(signal, 0.0, std::min(0.2, 0.25 * TimeOf(signal.size())));
  }
  return signal;
}

}  // namespace tuft::soundgen
