/*
 * Words the log lines of the auto-creating singleton and supplies its object name prefix; the
 * functions keep no state, and the template calls them as it refuses, finds or creates an
 * instance.
 */
#include "utilities/patterns/SingletonMessages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utilities/patterns/TypeName.h"

namespace tuft::Orv::detail {

void LogDestroyedOnQuit(std::string_view typeName) {
  // The view is copied into a string first because a literal and a string_view cannot be joined
  // with +.
  Log::Warning("[Singleton] Instance '" + std::string(typeName) +
               "' already destroyed on application quit. Won't create again - returning null.");
}

void LogMoreThanOne() {
  Log::Error(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
      "Reopening the scene might fix it.");
}

void LogCreated(std::string_view typeName, const GameObject& created) {
  // The text form of an object: its name and its kind, "(singleton) tuft::X (tuft::GameObject)".
  std::string text = created.Name() + " (" + TypeNameOf<GameObject>() + ")";
  Log::Info("[Singleton] An instance of " + std::string(typeName) +
            " is needed in the scene, so '" + text + "' was created.");
}

void LogUsingExisting(const GameObject& found) {
  Log::Info("[Singleton] Using instance already created: " + found.Name());
}

// The view points at a literal, so it stays valid for the whole run.
std::string_view SingletonObjectPrefix() { return "(singleton) "; }

}  // namespace tuft::Orv::detail
