#pragma once
// A scripted Android host for tests: records every object it is asked to create and every call,
// can refuse to create, and answers nothing by itself; tests answer through
// AndroidHost::SendMessage when the script says so.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/AndroidHost.h"

namespace tuft::hosttest {

struct HostCall {
  std::string method;
  std::string argument;
  bool operator==(const HostCall&) const = default;
};

class HostDouble final : public AndroidHost {
 public:
  HostDouble() { SetCurrent(this); }
  ~HostDouble() override { Uninstall(); }

  std::unique_ptr<AndroidJavaObject> CreateObject(std::string_view className) override {
    createdClasses.emplace_back(className);
    if (!classAvailable) return nullptr;
    return std::make_unique<Object>(this, static_cast<int>(createdClasses.size()));
  }
  void ShowToast(std::string_view text) override { toasts.emplace_back(text); }

  // The arguments of every "invoke", oldest first.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const HostCall& call : calls) texts.push_back(call.argument);
    return texts;
  }

  bool classAvailable = true;
  std::vector<std::string> createdClasses;
  std::vector<HostCall> calls;
  std::vector<int> callingObjects;  // which created object (1-based) took each call
  std::vector<std::string> toasts;

 private:
  class Object final : public AndroidJavaObject {
   public:
    Object(HostDouble* host, int number) : host_(host), number_(number) {}
    void Call(std::string_view methodName, std::string_view argument) override {
      host_->calls.push_back({std::string(methodName), std::string(argument)});
      host_->callingObjects.push_back(number_);
    }

   private:
    HostDouble* host_;
    int number_;
  };
};

}  // namespace tuft::hosttest
