#pragma once
// A current engine with one active host object, and small routines that record what they do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/TaskRunner.h"

namespace tuft::tasktest {

class Host : public Component {
  TUFT_COMPONENT(Host)
};

TUFT_FIELDS_INLINE(Host, Component) {}

using Events = std::vector<std::string>;

// Runs one step per wait: the first inside the start call, then one after each wait, recording
// "<name><step>" and the frame count.
inline Routine Steps(Events* events, std::string name, Wait wait, int waits) {
  for (int i = 0; i < waits; ++i) {
    events->push_back(name + std::to_string(i));
    co_yield wait;
  }
  events->push_back(name + std::to_string(waits));
}

// Counts its steps for ever, waiting on `wait` between them.
inline Routine Count(int* steps, Wait wait) {
  while (true) {
    ++*steps;
    co_yield wait;
  }
}

// Counts how often it has been destroyed, to see when a coroutine frame goes.
struct DestroyCounter {
  explicit DestroyCounter(int* count) : count_(count) {}
  DestroyCounter(const DestroyCounter&) = delete;
  ~DestroyCounter() { ++*count_; }
  int* count_;
};

class TaskTest : public ::testing::Test {
 protected:
  void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }
  TaskRunner& Runner() { return TaskRunner::Current(); }

  Engine engine;
  GameObject* object = GameObject::Create("Host");
  Host* host = object->AddComponent<Host>();
};

}  // namespace tuft::tasktest
