/*
 * Keeps the installed host in one pointer and routes the host's messages into the game.
 * SendMessage finds the target object by name, then chooses one of two receiver operations by
 * exact method name.
 */
#include "services/AndroidHost.h"

#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/ReciveAndroidMsgUtil.h"

namespace tuft {
namespace {

AndroidHost* installed = nullptr;

}  // namespace

AndroidHost* AndroidHost::Current() { return installed; }

void AndroidHost::SetCurrent(AndroidHost* host) { installed = host; }

void AndroidHost::Uninstall() {
  // Only the host that is installed clears the pointer, so destroying an older one leaves its
  // replacement in place.
  if (installed == this) installed = nullptr;
}

void AndroidHost::SendMessage(std::string_view objectName, std::string_view methodName,
                              std::string_view message) {
  const std::string where = "[AndroidHost - SendMessage] ";
  // Without a running engine there is no scene to search, so the message takes the same logged
  // drop as one for a missing object.
  GameObject* target = Engine::HasCurrent() ? FindGameObject(objectName) : nullptr;
  ReciveAndroidMsgUtil* receiver = target ? target->GetComponent<ReciveAndroidMsgUtil>() : nullptr;
  if (!receiver) {
    Log::Error(where + "No live object '" + std::string(objectName) +
               "' with a ReciveAndroidMsgUtil; the message '" + std::string(message) +
               "' is dropped.");
    return;
  }
  if (methodName == "GetAndroidMsg") {
    receiver->GetAndroidMsg(message);
  } else if (methodName == "CustomReward") {
    receiver->CustomReward(message);
  } else {
    Log::Error(where + "ReciveAndroidMsgUtil has no operation '" + std::string(methodName) +
               "'; the message '" + std::string(message) + "' is dropped.");
  }
}

}  // namespace tuft
