#pragma once
// The reward windows, cloned hidden under the canvas from the designer's templates
// (data/templates/reward_window.json and ok_window.json: a full-screen blocker that keeps presses
// from reaching the game behind, a panel with a title, a body text and the buttons). The clone's
// name is the one the host bridge sees. The texts name localisation terms, English by default.
#include <string>
#include <string_view>

namespace tuft {

class OkWindow;
class SimpleAndRewardWindow;
class Transform;

// The translation of `term`, or `englishDefault` when the table has none.
std::string TranslatedOr(std::string_view term, std::string_view englishDefault);

inline constexpr const char* kRewardWindowTemplate = "Reward Window";
inline constexpr const char* kOkWindowTemplate = "OK Window";

// Nullptr (logged) when the template is missing.
// Terms: "reward_window_title", "reward_window_description", "collect", "collect_x2".
SimpleAndRewardWindow* BuildRewardWindow(Transform& canvas, std::string name);
// Terms: "ok_window_title", "cancel", "ok". "CancelButton" and a press on the shade beside the
// panel dismiss the window without an answer.
OkWindow* BuildOkWindow(Transform& canvas, std::string name);

}  // namespace tuft
