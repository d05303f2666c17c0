/*
 * Checks that an event calls its handlers in the order they subscribed and that they can be
 * removed by token or by object and member function, even during a call. Handlers record what they
 * receive in a Listener or a counter, which the tests compare after invoking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

namespace tuft {
namespace {

struct Listener {
  void OnValue(int v) { seen.push_back(v); }
  std::vector<int> seen;
};

TEST(EventTest, AddRemoveByTokenAndByMemberFunction) {
  Event<int> event;
  Listener a, b;
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  // Negates the value, so a.seen tells this handler from the member function: 1 and -1 from the
  // first call, then only 2.
  EventToken token = event.Add([&](int v) { a.seen.push_back(-v); });
  event.Invoke(1);
  event.Remove(token);
  event.Remove(&b, &Listener::OnValue);
  event.Remove(&b, &Listener::OnValue);  // not subscribed any more: nothing happens
  event.Invoke(2);
  EXPECT_EQ(a.seen, (std::vector<int>{1, -1, 2}));
  EXPECT_EQ(b.seen, (std::vector<int>{1}));
}

TEST(EventTest, RemovingTheMostRecentOfTwoIdenticalSubscriptions) {
  Event<int> event;
  Listener a;
  event.Add(&a, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  event.Remove(&a, &Listener::OnValue);
  event.Invoke(5);
  // A single 5 means that Remove took away one of the two equal subscriptions, not both.
  EXPECT_EQ(a.seen, (std::vector<int>{5}));
}

TEST(EventTest, HandlersMayUnsubscribeWhileTheEventRuns) {
  Event<> event;
  int calls = 0;
  EventToken self = 0;
  self = event.Add([&] {
    ++calls;
    event.Remove(self);
  });
  event.Add([&] { ++calls; });
  event.Invoke();
  event.Invoke();
  // The first Invoke runs both handlers, as removing the first must not skip the second; the next
  // runs one: 2 + 1 = 3.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, CopiesStartWithoutSubscribers) {
  Event<int> event;
  event.Add([](int) {});
  Event<int> copy(event);
  EXPECT_EQ(copy.Count(), 0u);
}

}  // namespace
}  // namespace tuft
