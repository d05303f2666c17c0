#pragma once
// One variadic event type. Handlers are added with a returned token or by object and member
// function, removed by the same identity, and invoked over a snapshot so that a handler may add or
// remove handlers (itself included) while the event runs.
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tuft {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Subscriptions belong to one object: a cloned component starts with no subscribers.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  EventToken Add(Handler handler) {
    EventToken token = NextToken();
    handlers_.push_back(std::make_shared<Entry>(Entry{token, nullptr, {}, std::move(handler)}));
    return token;
  }

  // Subscribes a member function; Remove(object, method) removes its most recent subscription.
  template <class T, class Method>
  EventToken Add(T* object, Method method) {
    EventToken token = NextToken();
    handlers_.push_back(std::make_shared<Entry>(
        Entry{token, object, MethodKey(method),
              [object, method](Args... args) { (object->*method)(args...); }}));
    return token;
  }

  void Remove(EventToken token) {
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(),
                           [token](const auto& entry) { return entry->token == token; });
    Erase(it);
  }

  template <class T, class Method>
  void Remove(T* object, Method method) {
    auto key = MethodKey(method);
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const auto& entry) {
      return entry->object == object && entry->method == key;
    });
    Erase(it);
  }

  // Every handler subscribed when the call began runs once, in subscription order, even one that
  // an earlier handler removed: the list is a snapshot, as a delegate's invocation list is.
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (const auto& entry : snapshot) entry->handler(args...);
  }

  void Clear() { handlers_.clear(); }
  std::size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

 private:
  struct Entry {
    EventToken token;
    const void* object;
    std::vector<unsigned char> method;
    Handler handler;
  };

  template <class Method>
  static std::vector<unsigned char> MethodKey(Method method) {
    std::vector<unsigned char> bytes(sizeof(Method));
    std::memcpy(bytes.data(), &method, sizeof(Method));
    return bytes;
  }

  template <class It>
  void Erase(It it) {
    if (it == handlers_.rend()) return;
    handlers_.erase(std::next(it).base());
  }

  static EventToken NextToken() {
    static EventToken next = 1;
    return next++;
  }

  std::vector<std::shared_ptr<Entry>> handlers_;
};

}  // namespace tuft
