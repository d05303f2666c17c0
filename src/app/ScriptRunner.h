#pragma once
// Runs parsed script steps, in order, against a host. A step that cannot be carried out (an
// object that is not there, a dump that cannot be written) logs one error line naming the script
// line and the run goes on; Failed() then says so and the app exits with 1.
#include <vector>

#include "app/ScriptHost.h"
#include "app/ScriptStep.h"

namespace tuft {

class ScriptRunner {
 public:
  enum class Outcome {
    Finished,  // every step ran
    Quit,      // a quit step ran; the app runs the quit hooks and ends
    Closed,    // the run ended under the script (window closed, interrupted)
  };

  explicit ScriptRunner(ScriptHost& host) : host_(host) {}

  Outcome Run(const std::vector<ScriptStep>& steps);
  bool Failed() const { return failed_; }

 private:
  bool RunStep(const ScriptStep& step);  // false when the run is over
  bool Click(const ScriptStep& step);
  void Fail(const ScriptStep& step, const std::string& text);

  ScriptHost& host_;
  bool failed_ = false;
};

}  // namespace tuft
