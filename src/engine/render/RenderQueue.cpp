/*
 * Keeps drawing callbacks sorted by order and then by sequence number, and runs them in that
 * order. Outside a draw, changes go straight into the sorted list. During one, additions wait in a
 * second list and removals leave holes with token 0, so the walked list never shifts. Once the
 * walk ends, the holes are erased and the waiting entries merged in. A registration holds one
 * token of the main queue and gives it back on reset.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <utility>

namespace tuft {

RenderQueue& RenderQueue::Main() {
  static RenderQueue queue;
  return queue;
}

RenderQueue::Token RenderQueue::Add(int order, Callback callback) {
  Entry entry{order, nextSequence_++, nextToken_++, std::move(callback)};
  const Token token = entry.token;
  if (drawing_) {
    added_.push_back(std::move(entry));
  } else {
    Insert(std::move(entry));
  }
  return token;
}

void RenderQueue::Insert(Entry entry) {
  // A new entry always has the highest sequence, so it lands behind its equals: with orders 1000,
  // 2000, 2000, another 2000 goes to index 3 and a 1500 to index 1.
  auto place = std::upper_bound(entries_.begin(), entries_.end(), entry,
                                [](const Entry& a, const Entry& b) {
                                  return a.order != b.order ? a.order < b.order
                                                            : a.sequence < b.sequence;
                                });
  entries_.insert(place, std::move(entry));
}

void RenderQueue::Remove(Token token) {
  auto matches = [token](const Entry& e) { return e.token == token; };
  // An entry added and removed within the same draw is dropped here and never runs.
  added_.erase(std::remove_if(added_.begin(), added_.end(), matches), added_.end());
  auto found = std::find_if(entries_.begin(), entries_.end(), matches);
  if (found == entries_.end()) return;
  if (drawing_) {
    // The draw loop walks entries_ by index: leave a hole and compact after it.
    found->token = 0;
    found->callback = nullptr;
    removedWhileDrawing_ = true;
  } else {
    entries_.erase(found);
  }
}

bool RenderQueue::Contains(Token token) const {
  auto matches = [token](const Entry& e) { return e.token == token; };
  return token != 0 && (std::any_of(entries_.begin(), entries_.end(), matches) ||
                        std::any_of(added_.begin(), added_.end(), matches));
}

void RenderQueue::SetOrder(Token token, int order) {
  auto matches = [token](const Entry& e) { return e.token == token; };
  if (auto pending = std::find_if(added_.begin(), added_.end(), matches); pending != added_.end()) {
    pending->order = order;
    pending->sequence = nextSequence_++;
    return;
  }
  auto found = std::find_if(entries_.begin(), entries_.end(), matches);
  if (found == entries_.end()) return;
  // The callback is taken out first because Remove empties or erases its entry. Remove must also
  // come before the re-add, since the new entry keeps the same token and would be removed too.
  Callback callback = std::move(found->callback);
  Remove(token);
  Entry entry{order, nextSequence_++, token, std::move(callback)};
  if (drawing_) {
    added_.push_back(std::move(entry));
  } else {
    Insert(std::move(entry));
  }
}

std::size_t RenderQueue::Count() const {
  const auto live = std::count_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.token != 0; });
  return static_cast<std::size_t>(live) + added_.size();
}

void RenderQueue::Draw(Draw2D& draw) {
  drawing_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].token == 0) continue;
    // A copy: the callback may remove itself, which empties the entry's function.
    Callback callback = entries_[i].callback;
    callback(draw);
  }
  drawing_ = false;
  if (removedWhileDrawing_) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.token == 0; }),
                   entries_.end());
    removedWhileDrawing_ = false;
  }
  std::vector<Entry> added;
  added.swap(added_);
  // Sequences were given out when the entries were added, so equal orders keep that order here.
  for (Entry& entry : added) Insert(std::move(entry));
}

void RenderRegistration::Register(int order, RenderQueue::Callback callback) {
  Reset();
  token_ = RenderQueue::Main().Add(order, std::move(callback));
}

void RenderRegistration::Reset() {
  if (token_ != 0) RenderQueue::Main().Remove(token_);
  token_ = 0;
}

}  // namespace tuft
