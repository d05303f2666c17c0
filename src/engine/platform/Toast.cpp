/*
 * Keeps the toast messages in a single queue for the whole process: one current message with its
 * time left, and the rest waiting in order. Show adds at the back, and Advance or Dismiss brings
 * up the next. A remaining time above 0 marks that a message is current. Drawing is left to
 * ToastPresenter, which reads this state and calls Advance.
 */
#include "engine/platform/Toast.h"

#include <deque>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ToastPresenter.h"

namespace tuft {
namespace {

struct Message {
  std::string text;
  float seconds = 0;
  ToastId id = 0;
};

struct ToastQueue {
  std::string current;
  ToastId currentId = 0;
  float remaining = 0;
  std::deque<Message> waiting;
  ToastId nextId = 1;
};

ToastQueue& Queue() {
  static ToastQueue queue;
  return queue;
}

void Next(ToastQueue& queue) {
  if (queue.waiting.empty()) {
    queue.current.clear();
    queue.currentId = 0;
    queue.remaining = 0;
    return;
  }
  // The front entry is removed last, because its text, id and time are all taken from it first.
  queue.current = std::move(queue.waiting.front().text);
  queue.currentId = queue.waiting.front().id;
  queue.remaining = queue.waiting.front().seconds;
  queue.waiting.pop_front();
}

}  // namespace

float Toast::Seconds(ToastLength length) {
  return length == ToastLength::Long ? kLongSeconds : kShortSeconds;
}

ToastId Toast::Show(std::string text, ToastLength length) {
  if (text.empty()) {
    Log::Warning("[Toast] An empty message is not shown.");
    return 0;
  }
  Log::Info("[Toast] " + text);
  ToastQueue& queue = Queue();
  const ToastId id = queue.nextId++;
  queue.waiting.push_back({std::move(text), Seconds(length), id});
  // With nothing on screen the new message becomes current at once. This comes before the
  // presenter is ensured, so a new presenter finds the text when its Awake refreshes.
  if (queue.remaining <= 0) Next(queue);
  if (Engine::HasCurrent()) ToastPresenter::Ensure();
  return id;
}

void Toast::Dismiss(ToastId id) {
  ToastQueue& queue = Queue();
  if (id == 0) return;
  if (queue.currentId == id && queue.remaining > 0) {
    Next(queue);
    return;
  }
  std::erase_if(queue.waiting, [id](const Message& message) { return message.id == id; });
}

const std::string& Toast::CurrentText() { return Queue().current; }

float Toast::CurrentRemaining() { return Queue().remaining; }

std::vector<std::string> Toast::Queued() {
  std::vector<std::string> texts;
  for (const Message& message : Queue().waiting) texts.push_back(message.text);
  return texts;
}

void Toast::Advance(float seconds) {
  ToastQueue& queue = Queue();
  if (queue.remaining <= 0) return;
  queue.remaining -= seconds;
  // Time overshot is not charged to the next message: with 0.1 s left, a step of 0.5 s still gives
  // the next one its full time.
  if (queue.remaining <= 0) Next(queue);
}

void Toast::Clear() {
  // nextId is left as it is, so an id from before the clearing cannot match a later message.
  ToastQueue& queue = Queue();
  queue.current.clear();
  queue.currentId = 0;
  queue.remaining = 0;
  queue.waiting.clear();
}

}  // namespace tuft
