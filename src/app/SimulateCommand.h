#pragma once
// `tuftmire simulate`: the real game, headless, with the balancing bot, 1/60 s a frame as fast
// as the machine allows, until --fields N fields are finished (every field by default) or --hours
// H hours of game time have passed (100 by default). The wall clock follows the game time from a
// fixed moment and the save starts empty in a folder of its own, so one seed (1 by default) and
// one data set give the same files byte for byte: statistic.json, timeline.csv, purchases.csv,
// levels.csv, fields.csv and report.html in --out DIR, each written whole under a temporary name
// and then renamed. A progress line goes to standard error unless --quiet.
//
// With --expect FILE the run's pacing is checked afterwards: one line per broken bound and exit 1.
// `simulate --compare A B --out DIR` writes one report of two earlier runs' files instead.
//
// Exit codes: 0 done (and every bound held); 1 a broken bound, an unwritable output folder or a
// run that could not start; 2 a bad command line, bot file or expectation file.
#include <ostream>

#include "app/AppOptions.h"

namespace tuft {

int RunSimulateCommand(const AppOptions& options, std::ostream& err);

}  // namespace tuft
