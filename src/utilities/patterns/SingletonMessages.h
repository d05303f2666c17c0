#pragma once
// The log lines of the auto-creating singleton, kept out of the template.
#include <string_view>

namespace tuft {
class GameObject;
}

namespace tuft::Orv::detail {

void LogDestroyedOnQuit(std::string_view typeName);
void LogMoreThanOne();
void LogCreated(std::string_view typeName, const GameObject& created);
void LogUsingExisting(const GameObject& found);
// "(singleton) " followed by the type's name.
std::string_view SingletonObjectPrefix();

}  // namespace tuft::Orv::detail
