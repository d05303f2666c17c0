#pragma once
// Cycled enumeration: a cursor that, at the end of its sequence, starts over.
//
// A cursor is anything with `bool MoveNext()` (advance; false once past the last element) and
// `void Reset()` (back to before the first element); SequenceCursor is one over a container.
#include <concepts>
#include <iterator>
#include <utility>

namespace tuft::Utilities {

template <class C>
concept Enumerator = requires(C cursor) {
  { cursor.MoveNext() } -> std::convertible_to<bool>;
  cursor.Reset();
};

// Stands before the first element until the first MoveNext. The container must outlive it.
template <class Container>
class SequenceCursor {
 public:
  using Iterator = decltype(std::begin(std::declval<const Container&>()));

  explicit SequenceCursor(const Container& sequence) : sequence_(&sequence) {}

  bool MoveNext() {
    if (!started_) {
      started_ = true;
      current_ = std::begin(*sequence_);
    } else if (current_ != std::end(*sequence_)) {
      ++current_;
    }
    return current_ != std::end(*sequence_);
  }
  void Reset() { started_ = false; }
  // Only valid after MoveNext returned true.
  decltype(auto) Current() const { return *current_; }

 private:
  const Container* sequence_;
  Iterator current_{};
  bool started_ = false;
};

struct IEnumeratorUtils {
  // Advances the cursor; if it was already at the end, rewinds it and advances once more. False
  // only for an empty sequence.
  template <Enumerator C>
  static bool MoveNextCycled(C& cursor) {
    if (cursor.MoveNext()) return true;
    cursor.Reset();
    return cursor.MoveNext();
  }
};

}  // namespace tuft::Utilities
