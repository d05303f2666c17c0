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

// Terms: "RewardWindowTitle", "RewardWindowDescription", "Collect", "CollectX2".
SimpleAndRewardWindow* BuildRewardWindow(Transform& canvas, std::string name);
// Terms: "OkWindowTitle", "OkWindowDescription", "Ok".
OkWindow* BuildOkWindow(Transform& canvas, std::string name);

}  // namespace tuft
