/*
 * Checks in which order a render queue runs its callbacks, and what happens when entries are
 * moved, removed or added, even from inside a running callback. The fixture's callbacks draw
 * nothing: they append a name to one shared string, and drawing the queue once returns that
 * string, so a frame's order is compared as plain text. The last test works on the queue behind
 * RenderQueue::Main() instead, so it measures counts against a starting value.
 */
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/OffscreenCanvas.h"

namespace tuft {
namespace {

class RenderQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    canvas_ = OffscreenCanvas::Create(4, 4, error);
    // A fatal failure in SetUp keeps the test body from running, so DrawOnce can dereference
    // canvas_ without a check.
    ASSERT_TRUE(canvas_) << error;
  }
  RenderQueue::Callback Note(std::string name) {
    return [this, name](Draw2D&) { drawn_ += name; };
  }
  std::string DrawOnce() {
    // Cleared first, so the result holds the names of this one draw.
    drawn_.clear();
    queue_.Draw(canvas_->Draw());
    return drawn_;
  }

  RenderQueue queue_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  std::string drawn_;
};

TEST_F(RenderQueueTest, DrawsByOrderThenByArrival) {
  queue_.Add(RenderOrder::kUi, Note("u"));
  queue_.Add(RenderOrder::kBackground, Note("b"));
  queue_.Add(RenderOrder::kField, Note("f1"));
  queue_.Add(RenderOrder::kOverlay, Note("o"));
  queue_.Add(RenderOrder::kField, Note("f2"));
  queue_.Add(RenderOrder::kParticles, Note("p"));
  EXPECT_EQ(DrawOnce(), "bf1f2puo");
  EXPECT_EQ(queue_.Count(), 6u);
}

TEST_F(RenderQueueTest, RemoveAndReorder) {
  const auto a = queue_.Add(1, Note("a"));
  const auto b = queue_.Add(1, Note("b"));
  queue_.Add(2, Note("c"));
  // The order stays 1, yet the call still counts as a new arrival: "ab" becomes "ba", with c
  // behind at 2.
  queue_.SetOrder(a, 1);
  EXPECT_EQ(DrawOnce(), "bac") << "a moved behind those already at its order";
  queue_.SetOrder(b, 3);
  queue_.Remove(a);
  EXPECT_EQ(DrawOnce(), "cb");
  EXPECT_FALSE(queue_.Contains(a));
  EXPECT_TRUE(queue_.Contains(b));
  queue_.Remove(a);
  EXPECT_EQ(queue_.Count(), 2u);
}

TEST_F(RenderQueueTest, CallbacksMayChangeTheQueueWhileItDraws) {
  // Captured by reference, because Add returns each token only after its callback has been built.
  RenderQueue::Token self = 0;
  RenderQueue::Token later = 0;
  self = queue_.Add(1, [&](Draw2D&) {
    drawn_ += "s";
    queue_.Remove(self);
    queue_.Remove(later);
    // Order 0 sorts ahead of the running callback, so "n" first shows up at the front of the
    // second draw.
    queue_.Add(0, Note("n"));
  });
  later = queue_.Add(2, Note("later"));
  queue_.Add(3, Note("z"));
  EXPECT_EQ(DrawOnce(), "sz") << "removals count at once, additions from the next frame";
  EXPECT_EQ(DrawOnce(), "nz");
  EXPECT_EQ(queue_.Count(), 2u);
}

TEST_F(RenderQueueTest, RegistrationEndsWithItsOwnerAndCopiesStartEmpty) {
  const std::size_t before = RenderQueue::Main().Count();
  {
    RenderRegistration registration;
    registration.Register(RenderOrder::kUi, [](Draw2D&) {});
    EXPECT_TRUE(registration.Registered());
    EXPECT_EQ(RenderQueue::Main().Count(), before + 1);
    RenderRegistration copy(registration);
    EXPECT_FALSE(copy.Registered());
    registration.Register(RenderOrder::kUi, [](Draw2D&) {});
    EXPECT_EQ(RenderQueue::Main().Count(), before + 1) << "registering again replaces";
  }
  EXPECT_EQ(RenderQueue::Main().Count(), before);
}

}  // namespace
}  // namespace tuft
