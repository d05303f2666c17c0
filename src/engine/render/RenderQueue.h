#pragma once
// Drawing callbacks in sort order. Components add theirs (typically in OnEnable, removed in
// OnDisable); the backend clears the frame to the main camera's background and then draws the
// main queue every frame: lower orders first, equal orders in the order they were added.
// A callback may add or remove callbacks while the queue draws: removals take effect at once,
// additions from the next frame. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace tuft {

class Draw2D;

// The bands later code draws in; anything between is allowed for finer ordering.
namespace RenderOrder {
inline constexpr int kBackground = 0;
inline constexpr int kField = 1000;
inline constexpr int kParticles = 2000;
inline constexpr int kUi = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderOrder

class RenderQueue {
 public:
  using Callback = std::function<void(Draw2D&)>;
  using Token = std::uint64_t;  // never 0

  // The queue the backend draws.
  static RenderQueue& Main();

  Token Add(int order, Callback callback);
  void Remove(Token token);
  bool Contains(Token token) const;
  // Moves a callback to another order, behind the callbacks already there.
  void SetOrder(Token token, int order);
  std::size_t Count() const;

  void Draw(Draw2D& draw);

 private:
  struct Entry {
    int order;
    std::uint64_t sequence;
    Token token;
    Callback callback;
  };
  void Insert(Entry entry);

  std::vector<Entry> entries_;  // sorted by (order, sequence)
  std::vector<Entry> added_;    // while drawing
  std::uint64_t nextSequence_ = 1;
  Token nextToken_ = 1;
  bool drawing_ = false;
  bool removedWhileDrawing_ = false;
};

// A callback registration that ends with its owner. A copy starts unregistered, so a component
// holding one can be cloned by Instantiate.
class RenderRegistration {
 public:
  RenderRegistration() = default;
  RenderRegistration(const RenderRegistration&) {}
  RenderRegistration& operator=(const RenderRegistration&) {
    Reset();
    return *this;
  }
  ~RenderRegistration() { Reset(); }

  // Replaces any earlier registration; the callback goes to RenderQueue::Main().
  void Register(int order, RenderQueue::Callback callback);
  void Reset();
  bool Registered() const { return token_ != 0; }

 private:
  RenderQueue::Token token_ = 0;
};

}  // namespace tuft
