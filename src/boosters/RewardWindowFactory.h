#pragma once
// The reward windows' object trees as the designer lays them out: a full-screen blocker that
// keeps presses from reaching the game behind, a panel with a title, a body text and the
// buttons. Built hidden under the canvas; the object's name is the one the host bridge sees.
// Default texts come from the localisation table (English when a term has no translation).
#include <string>
#include <string_view>

namespace tuft {

class OkWindow;
class SimpleAndRewardWindow;
class Transform;

// The translation of `term`, or `englishDefault` when the table has none.
std::string TranslatedOr(std::string_view term, std::string_view englishDefault);

// Terms: "reward_window_title", "reward_window_description", "collect", "collect_x2".
SimpleAndRewardWindow* BuildRewardWindow(Transform& canvas, std::string name);
// Terms: "ok_window_title", "cancel", "ok". "CancelButton" and a press on the shade beside the
// panel dismiss the window without an answer.
OkWindow* BuildOkWindow(Transform& canvas, std::string name);

}  // namespace tuft
