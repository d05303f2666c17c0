#include "FieldFixture.h"

#include <algorithm>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Physics.h"
#include "field/GrassRegrowth.h"
#include "engine/time/Time.h"

namespace tuft::fieldtest {
namespace {

constexpr float kSunkY = -1.5f;  // TestBladeData's modelSize below the ground

class GrassTest : public FieldTest {
 protected:
  void SetUp() override {
    Frames(1);  // the frame time the cuts' first regrowth step uses
    blade = Blade({0, 0, 0});
  }
  Grass* blade = nullptr;
};

TEST_F(GrassTest, NewBladeIsGrownAndCuttable) {
  EXPECT_TRUE(blade->CanCut());
  EXPECT_FALSE(blade->IsRegrowing());
  EXPECT_EQ(blade->GrowDelta(), 1.0f);
  EXPECT_EQ(blade->TargetPosition(), Vector3(0, 0, 0));
}

// The cut reports first, while the blade still stands; the first regrowth step runs at once.
TEST_F(GrassTest, AcceptedCutReportsThenSinksAndStartsRegrowing) {
  blade->Init({0, 0, 0}, [&](Grass& g, CutType type) {
    EXPECT_EQ(g.transform().Position().y, 0.0f);
    EXPECT_TRUE(g.CanCut());
    cuts.emplace_back(&g, type);
  });
  blade->Cut(CutType::Saw);
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(cuts[0].second, CutType::Saw);
  EXPECT_TRUE(blade->IsRegrowing());
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.125f);
  EXPECT_FLOAT_EQ(blade->transform().Position().y, kSunkY * (1 - 0.125f));
  EXPECT_FALSE(blade->CanCut());
}

TEST_F(GrassTest, CutIsRefusedAtExactlyCanCutDeltaAndAcceptedJustAbove) {
  GrassFieldParticleController* particles = Particles();
  blade->Cut(CutType::Finger);
  Frames(3);  // 0.125 + 3 x 0.125: exactly 0.5
  ASSERT_EQ(blade->GrowDelta(), 0.5f);
  const float y = blade->transform().Position().y;
  const std::size_t burst = BurstParticles(*particles);
  blade->Cut(CutType::Finger);
  EXPECT_EQ(cuts.size(), 1u) << "no callback";
  EXPECT_EQ(BurstParticles(*particles), burst) << "no particles";
  EXPECT_EQ(blade->GrowDelta(), 0.5f) << "no restart";
  EXPECT_EQ(blade->transform().Position().y, y);
  EXPECT_FALSE(blade->CanCut());

  Frames(1);  // 0.625
  EXPECT_TRUE(blade->CanCut());
  blade->Cut(CutType::Finger);
  EXPECT_EQ(cuts.size(), 2u) << "a regrowing blade pays again";
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.125f) << "and restarts from the sunk position";
  EXPECT_FLOAT_EQ(blade->transform().Position().y, kSunkY * (1 - 0.125f));
  EXPECT_EQ(BurstParticles(*particles), burst + 10);
}

TEST_F(GrassTest, HideAndGrowDoesNothingWhileSunk) {
  blade->Cut(CutType::Finger);
  Frames(1);
  blade->HideAndGrow();
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.25f);
}

TEST_F(GrassTest, RegrowthFollowsTheCurveAndEndsTheFrameAfterReachingTheTop) {
  FieldData::GrassTemplate data = TestBladeData();
  data.growCurve = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.5f, 0.8f, 0, 0),
                                   Keyframe(1, 1, 0, 0)});
  Grass* curved = Blade({2, 0, 3}, BladeTemplate(data));
  curved->Cut(CutType::Finger);
  for (int frame = 1; frame <= 7; ++frame) {
    Frames(1);
    const float t = 0.125f * static_cast<float>(frame + 1);
    EXPECT_FLOAT_EQ(curved->GrowDelta(), t);
    const float factor = Mathf::Clamp01(data.growCurve.Evaluate(t));
    EXPECT_NEAR(curved->transform().Position().y, kSunkY * (1 - factor), 1e-5f) << "t " << t;
    EXPECT_FLOAT_EQ(curved->transform().Position().x, 2.0f);
    EXPECT_TRUE(curved->IsRegrowing());
  }
  EXPECT_EQ(curved->transform().Position(), Vector3(2, 0, 3));  // at the top, still running
  Frames(1);
  EXPECT_FALSE(curved->IsRegrowing());
  EXPECT_TRUE(curved->CanCut());
}

// Blades cut alike share the curve's values; one cut later or sped up on the way keeps to its own
// timer. Every blade stands where its own timer puts it on the curve, every frame.
TEST_F(GrassTest, BladesCutAtDifferentTimesAndSpeedsEachFollowTheirOwnTimer) {
  FieldData::GrassTemplate data = TestBladeData();
  data.timeForGrow = 2.0;
  data.growCurve = AnimationCurve({Keyframe(0, 0, 0, 3), Keyframe(0.3f, 0.6f, 0.5f, 0.5f),
                                   Keyframe(1, 1, 0, 0)});
  Grass* prefab = BladeTemplate(data);
  struct Tracked {
    Grass* blade;
    int cutFrame;
    float scale = 1;
    float timer = 0;
    bool running = false;
  };
  std::vector<Tracked> blades = {{Blade({1, 0, 0}, prefab), 0},
                                 {Blade({2, 0, 0}, prefab), 0},
                                 {Blade({3, 0, 0}, prefab), 2},
                                 {Blade({4, 0, 0}, prefab), 2}};
  const auto advance = [&](Tracked& t) {
    t.timer = std::min(t.timer + kFrame * t.scale, 2.0f);
  };
  for (int frame = 0; frame < 24; ++frame) {
    // The model steps here for the Frames(1) that ended the last round.
    for (Tracked& t : blades) {
      if (t.running && t.timer < 2.0f) advance(t);
    }
    for (Tracked& t : blades) {
      if (t.cutFrame != frame) continue;
      t.blade->Cut(CutType::Finger);
      t.running = true;
      advance(t);
    }
    for (const Tracked& t : blades) {
      if (!t.running || !t.blade->IsRegrowing()) continue;
      const float factor = Mathf::Clamp01(data.growCurve.Evaluate(t.timer / 2.0f));
      EXPECT_FLOAT_EQ(t.blade->GrowDelta(), t.timer / 2.0f) << "frame " << frame;
      EXPECT_FLOAT_EQ(t.blade->transform().Position().y, kSunkY + (0 - kSunkY) * factor)
          << "frame " << frame << ", blade at x = " << t.blade->transform().Position().x;
    }
    if (frame == 4) {
      blades[1].blade->SetGrowSpeedScale(1.5f);
      blades[1].scale = 1.5f;
    }
    Frames(1);
  }
  for (const Tracked& t : blades) EXPECT_FALSE(t.blade->IsRegrowing());
}

// The scale changes the speed from the next frame on, without moving the blade by itself.
TEST_F(GrassTest, SpeedScaleChangesTheRateWithoutAJump) {
  blade->Cut(CutType::Finger);
  Frames(1);  // 0.25
  const float y = blade->transform().Position().y;
  blade->SetGrowSpeedScale(2);
  EXPECT_EQ(blade->transform().Position().y, y);
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.75f);
}

TEST_F(GrassTest, NewGrowTimeWaitsForTheNextCut) {
  blade->Cut(CutType::Finger);
  blade->SetTimeGrow(100);
  Frames(8);
  EXPECT_FALSE(blade->IsRegrowing()) << "the running regrowth kept its second";
  blade->Cut(CutType::Finger);
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.125f / 100);
}

TEST_F(GrassTest, ScaleTwoAndTenSecondsRegrowInFiveSeconds) {
  blade->SetTimeGrow(10);
  blade->SetGrowSpeedScale(2);
  blade->Cut(CutType::Finger);
  Frames(38);  // 4.75 s
  EXPECT_LT(blade->transform().Position().y, 0.0f);
  Frames(2);  // 5 s
  EXPECT_EQ(blade->transform().Position(), Vector3(0, 0, 0));
  EXPECT_FALSE(blade->IsRegrowing());
}

TEST_F(GrassTest, TimeScaleZeroHaltsRegrowth) {
  blade->Cut(CutType::Finger);
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_FLOAT_EQ(blade->GrowDelta(), 0.125f);
  Time::SetTimeScale(1);
}

struct TriggerCase {
  const char* name;
  std::string_view layer;
  bool cuts;
  CutType type;
};

class GrassTriggerRule : public GrassTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(GrassTriggerRule, TheEnteringObjectsLayerDecides) {
  const TriggerCase& c = GetParam();
  GameObject* other = GameObject::Create("Other");
  other->SetLayer(c.layer.empty() ? 0 : FieldLayers::Layer(c.layer));
  auto* collider = other->AddComponent<SphereCollider>();
  blade->OnTriggerEnter(*collider);
  ASSERT_EQ(cuts.size(), c.cuts ? 1u : 0u);
  if (c.cuts) {
    EXPECT_EQ(cuts[0].second, c.type);
  }
  EXPECT_EQ(blade->IsRegrowing(), c.cuts);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, GrassTriggerRule,
    ::testing::Values(TriggerCase{"Saw", FieldLayers::kSaw, true, CutType::Saw},
                      TriggerCase{"BusterEffects", FieldLayers::kBusterEffects, true,
                                  CutType::BombBonus},
                      TriggerCase{"Walls", FieldLayers::kWalls, false, CutType::Finger},
                      TriggerCase{"Grass", FieldLayers::kGrass, false, CutType::Finger},
                      TriggerCase{"Default", "", false, CutType::Finger}),
    [](const ::testing::TestParamInfo<TriggerCase>& p) { return std::string(p.param.name); });

// Through the physics world: a body on the saw layer crossing the blade's trigger cuts it once,
// and a sunk blade is out of the saw's reach.
TEST_F(GrassTest, SawBodyCrossingTheTriggerCutsOnce) {
  blade->SetTimeGrow(10);
  GameObject* saw = GameObject::Create("Saw");
  saw->SetLayer(FieldLayers::Layer(FieldLayers::kSaw));
  saw->transform().SetPosition({-2, 0.45f, 0});
  saw->AddComponent<SphereCollider>()->SetRadius(0.45f);
  auto* body = saw->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({4, 0, 0});
  Frames(8);  // one second: through the blade and out
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(cuts[0].second, CutType::Saw);
  EXPECT_LT(blade->transform().Position().y, -0.5f);

  body->SetVelocity({-4, 0, 0});
  Frames(6);  // back over the sunk blade
  EXPECT_EQ(cuts.size(), 1u);
}

TEST_F(GrassTest, BurstUsesTheSystemsOwnColourUntilTheBladeHasOne) {
  const Color own(1, 0, 0, 1);
  GrassFieldParticleController* particles = Particles(own);
  blade->Cut(CutType::Finger);
  ParticleSystem* emitter = particles->Emitter("GrassDestroyParticle");
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->ParticleCount(), 10u);
  EXPECT_EQ(emitter->main.startColor, own);
  EXPECT_EQ(emitter->transform().Position(), Vector3(0, 0, 0)) << "at the standing blade";

  Grass* green = Blade({1, 0, 0});
  green->UpdateParticleColor(Color(0, 1, 0, 1));
  green->Cut(CutType::Finger);
  EXPECT_EQ(emitter->main.startColor, Color(0, 1, 0, 1));
  EXPECT_EQ(emitter->ParticleCount(), 20u);
}

TEST_F(GrassTest, CutWithoutCallbackStillSinks) {
  blade->Init({0, 0, 0}, nullptr);
  blade->Cut(CutType::Finger);
  EXPECT_TRUE(blade->IsRegrowing());
  EXPECT_LT(blade->transform().Position().y, 0.0f);
}

std::size_t Regrowing() {
  GrassRegrowth* runner = GrassRegrowth::Existing();
  return runner ? runner->ActiveCount() : 0;
}

TEST_F(GrassTest, DestroyedOrDeactivatedBladeEndsItsRegrowth) {
  Grass* other = Blade({3, 0, 0});
  blade->Cut(CutType::Finger);
  other->Cut(CutType::Finger);
  EXPECT_EQ(Regrowing(), 2u);
  Destroy(&blade->gameObject());
  other->gameObject().SetActive(false);
  EXPECT_FALSE(other->IsRegrowing());
  Frames(1);
  EXPECT_EQ(Regrowing(), 0u);
  const float y = other->transform().Position().y;
  Frames(2);
  EXPECT_EQ(other->transform().Position().y, y) << "nothing moves it any more";
}

// Only regrowing blades run anything per frame, and they leave the loop once grown.
TEST_F(GrassTest, GrownBladesRunNothing) {
  for (int i = 1; i <= 20; ++i) Blade({static_cast<float>(i), 0, 0});
  EXPECT_EQ(Regrowing(), 0u);
  blade->Cut(CutType::Finger);
  EXPECT_EQ(Regrowing(), 1u);
  Frames(8);
  EXPECT_EQ(Regrowing(), 0u);
}

// ---- Deferred regrowth: a blade on a track waits for its events instead of stepping, and must
// read exactly as a stepped blade would, whenever and however it is read.

std::size_t Deferred() {
  GrassRegrowth* runner = GrassRegrowth::Existing();
  return runner ? runner->DeferredCount() : 0;
}

// The top of the blade's trigger as the physics world holds it.
float TriggerTop(const Grass& grass) {
  const Vector3 above = grass.TargetPosition() + Vector3(0, 5, 0);
  RaycastHit hit;
  if (!Physics::Raycast(Ray(above, {0, -1, 0}), 10, FieldLayers::Mask(FieldLayers::kGrass), hit)) {
    return -100;
  }
  return hit.point.y;
}

class DeferredRegrowthTest : public FieldTest {
 protected:
  static constexpr float kStep = 1.0f / 32;  // many steps a regrowth, few of them move the trigger

  // Twins cut together: `lazy` is left alone, `stepped` is made to step every frame by writing
  // its own position back (which changes nothing), `unread` is looked at only when compared.
  struct Twins {
    Grass* lazy;
    Grass* stepped;
    Grass* unread;
    int cutFrame;
    float scale;
  };

  void SetUp() override {
    FieldData::GrassTemplate data = TestBladeData();
    data.timeForGrow = 6.0;
    data.growCurve = AnimationCurve({Keyframe(0, 0, 0, 3), Keyframe(0.3f, 0.6f, 0.5f, 0.5f),
                                     Keyframe(1, 1, 0, 0)});
    prefab = BladeTemplate(data);
    Frames(2, kStep);
  }

  Twins Cut(float x, int frame, float scale) {
    Twins twins{Blade({x, 0, 0}, prefab), Blade({x, 0, 2}, prefab), Blade({x, 0, 4}, prefab),
                frame, scale};
    for (Grass* g : {twins.lazy, twins.stepped, twins.unread}) {
      g->SetGrowSpeedScale(scale);
      g->Cut(CutType::Saw);
    }
    return twins;
  }

  static void ExpectSame(const Grass& a, const Grass& b, const std::string& where) {
    const Vector3 offset = a.TargetPosition() - b.TargetPosition();
    EXPECT_EQ(a.transform().Position(), b.transform().Position() + offset) << where;
    EXPECT_EQ(a.transform().LocalPosition(), b.transform().LocalPosition() + offset) << where;
    EXPECT_EQ(a.GrowDelta(), b.GrowDelta()) << where;
    EXPECT_EQ(a.CanCut(), b.CanCut()) << where;
    EXPECT_EQ(a.IsRegrowing(), b.IsRegrowing()) << where;
    EXPECT_EQ(TriggerTop(a), TriggerTop(b)) << where;
  }

  Grass* prefab = nullptr;
};

// Over a frame-time change, a pause of the time scale and a speed change halfway, with blades
// cut before and after each: the deferred blade and its stepped twin agree to the bit after every
// frame, at the cut-again edge too.
TEST_F(DeferredRegrowthTest, DeferredBladesReadAsSteppedOnesAfterEveryFrame) {
  std::vector<Twins> twins;
  std::size_t mostDeferred = 0;
  bool sawTheEdge = false;
  for (int frame = 0; frame < 520; ++frame) {
    if (frame == 0) twins.push_back(Cut(1, frame, 1));
    if (frame == 3) twins.push_back(Cut(2, frame, 1));
    if (frame == 5) twins.push_back(Cut(3, frame, 1.5f));
    if (frame == 90) twins.push_back(Cut(4, frame, 1));
    if (frame == 140) twins.push_back(Cut(5, frame, 1));
    if (frame == 60) {
      twins[0].lazy->SetGrowSpeedScale(2);
      twins[0].stepped->SetGrowSpeedScale(2);
      twins[0].unread->SetGrowSpeedScale(2);
    }
    for (const Twins& t : twins) {
      const std::string where = "frame " + std::to_string(frame) + ", cut at " +
                                std::to_string(t.cutFrame);
      ExpectSame(*t.lazy, *t.stepped, where);
      if (t.lazy->GrowDelta() == 0.5f) {
        sawTheEdge = true;
        EXPECT_FALSE(t.lazy->CanCut()) << where;
      }
      t.stepped->transform().SetLocalPosition(t.stepped->transform().LocalPosition());
    }
    mostDeferred = std::max(mostDeferred, Deferred());
    float delta = kStep;
    if (frame >= 100 && frame < 103) delta = 2 * kStep;
    if (frame == 150) Time::SetTimeScale(0);
    if (frame == 153) Time::SetTimeScale(1);
    const std::size_t deferredBefore = Deferred();
    Frames(1, delta);
    if (frame == 100 || frame == 150) {
      EXPECT_GT(deferredBefore, 0u) << "frame " << frame;
      EXPECT_EQ(Deferred(), 0u) << "another frame time turns them all back, frame " << frame;
    }
  }
  EXPECT_TRUE(sawTheEdge);
  EXPECT_GE(mostDeferred, 3u) << "the unstepped blades waited deferred";
  for (const Twins& t : twins) {
    ExpectSame(*t.lazy, *t.unread, "the end, cut at " + std::to_string(t.cutFrame));
    EXPECT_FALSE(t.lazy->IsRegrowing());
    EXPECT_EQ(t.lazy->transform().Position(), t.lazy->TargetPosition());
  }
  EXPECT_EQ(Regrowing(), 0u);
}

// Under a moved, tilted and scaled parent the regrowth composes a deferred blade's world pose
// itself: its trigger must stand to the bit where a stepped twin's, moved through its transform,
// stands (the twin's trigger lies on another layer, so a ray can tell them apart). A new parent
// ends the deferral, and the trigger then follows that parent.
TEST_F(DeferredRegrowthTest, UnderATurnedParentTheTriggerStandsWhereItsTransformPutsIt) {
  // Two turned, scaled levels, so that a pose composed level by level is held to the getters'.
  const auto makeField = [] {
    Transform& ground = GameObject::Create("Ground")->transform();
    ground.SetPosition({-0.7f, 0.2f, 0.4f});
    ground.SetEulerAngles({-3, 21, 2});
    ground.SetLocalScale({0.9f, 1.1f, 1.3f});
    Transform& field = GameObject::Create("Field")->transform();
    field.SetParent(&ground, false);
    field.SetLocalPosition({0.3f, 0.1f, -0.2f});
    field.SetLocalEulerAngles({8, 37, 5});
    field.SetLocalScale({1.5f, 1, 0.8f});
    return &field;
  };
  constexpr int kTwinLayer = 0;
  Grass* lazy = Blade({1, 0, 1}, prefab);
  Grass* stepped = Blade({1, 0, 1}, prefab);
  lazy->transform().SetParent(makeField(), true);
  stepped->transform().SetParent(makeField(), true);
  stepped->gameObject().SetLayer(kTwinLayer);
  for (Grass* g : {lazy, stepped}) g->GetComponent<Collider>()->SyncTransform();
  const auto hit = [](const Grass& blade, LayerMask mask) {
    RaycastHit found;
    const Vector3 above = blade.transform().Position() + Vector3(0, 5, 0);
    EXPECT_TRUE(Physics::Raycast(Ray(above, {0, -1, 0}), 10, mask, found));
    return found.point;
  };
  const LayerMask grassMask = FieldLayers::Mask(FieldLayers::kGrass);
  const LayerMask twinMask = LayerMask::Of(kTwinLayer);
  lazy->Cut(CutType::Saw);
  stepped->Cut(CutType::Saw);
  bool wasDeferred = false;
  while (lazy->IsRegrowing()) {
    ASSERT_EQ(hit(*lazy, grassMask), hit(*stepped, twinMask)) << "growth " << lazy->GrowDelta();
    stepped->transform().SetLocalPosition(stepped->transform().LocalPosition());
    Frames(1, kStep);
    wasDeferred = wasDeferred || lazy->transform().HasDeferredLocalPosition();
  }
  EXPECT_TRUE(wasDeferred);
  EXPECT_EQ(hit(*lazy, grassMask), hit(*stepped, twinMask));

  Transform& other = GameObject::Create("Other")->transform();
  other.SetPosition({0, -0.25f, 0});
  lazy->Cut(CutType::Saw);
  Frames(40, kStep);
  ASSERT_EQ(Deferred(), 1u);
  lazy->transform().SetParent(&other, false);
  EXPECT_EQ(Deferred(), 0u) << "stepped from here on";
  EXPECT_FALSE(lazy->transform().HasDeferredLocalPosition());
  Frames(400, kStep);
  EXPECT_FALSE(lazy->IsRegrowing());
  const Vector3 end = hit(*lazy, grassMask);
  lazy->GetComponent<Collider>()->SyncTransform();
  EXPECT_EQ(hit(*lazy, grassMask), end) << "the trigger ended where the transform is";
}

// Looking at a blade changes nothing: one read every frame and its twin read only now and then
// agree at every look.
TEST_F(DeferredRegrowthTest, ReadingABladeChangesNothing) {
  Grass* watched = Blade({1, 0, 0}, prefab);
  Grass* left = Blade({2, 0, 0}, prefab);
  watched->Cut(CutType::Finger);
  left->Cut(CutType::Finger);
  for (int look = 0; look < 4; ++look) {
    for (int frame = 0; frame < 40; ++frame) {
      Frames(1, kStep);
      (void)watched->transform().Position();
      (void)watched->CanCut();
      (void)TriggerTop(*watched);
    }
    EXPECT_GT(Deferred(), 0u);
    ExpectSame(*watched, *left, "look " + std::to_string(look));
  }
}

// A position written from outside holds until the regrowth next moves the blade, as it would over
// a stepped blade; a clone stands where the blade stood, with nothing deferred of its own.
TEST_F(DeferredRegrowthTest, AWrittenPositionHoldsAndAClonePlacesItselfOnce) {
  Grass* blade = Blade({1, 0, 0}, prefab);
  blade->Cut(CutType::Finger);
  Frames(20, kStep);
  ASSERT_TRUE(blade->transform().HasDeferredLocalPosition());
  const Vector3 now = blade->transform().Position();

  Grass* clone = Instantiate(*blade);
  EXPECT_EQ(clone->transform().Position(), now);
  EXPECT_FALSE(clone->transform().HasDeferredLocalPosition());
  EXPECT_FALSE(clone->IsRegrowing());

  blade->transform().SetPosition({1, 7, 0});
  EXPECT_FALSE(blade->transform().HasDeferredLocalPosition());
  EXPECT_EQ(blade->transform().Position(), Vector3(1, 7, 0));
  Frames(1, kStep);
  EXPECT_LT(blade->transform().Position().y, 0.0f) << "the next step places it again";
  EXPECT_EQ(clone->transform().Position(), now);
  Frames(400, kStep);
  EXPECT_EQ(blade->transform().Position(), Vector3(1, 0, 0));
  EXPECT_FALSE(blade->IsRegrowing());
}

// Cut, deactivation and destruction end a deferred regrowth where it stands.
TEST_F(DeferredRegrowthTest, EndingADeferredRegrowthKeepsItsPlace) {
  Grass* recut = Blade({1, 0, 0}, prefab);
  Grass* hidden = Blade({2, 0, 0}, prefab);
  Grass* doomed = Blade({3, 0, 0}, prefab);
  for (Grass* g : {recut, hidden, doomed}) g->Cut(CutType::Finger);
  Frames(150, kStep);  // past the cut-again edge
  ASSERT_EQ(Deferred(), 3u);
  const Vector3 where = hidden->transform().Position();
  const float growth = hidden->GrowDelta();

  recut->Cut(CutType::Finger);
  EXPECT_EQ(cuts.size(), 4u);
  EXPECT_FLOAT_EQ(recut->GrowDelta(), kStep / 6);
  hidden->gameObject().SetActive(false);
  EXPECT_FALSE(hidden->IsRegrowing());
  EXPECT_FALSE(hidden->transform().HasDeferredLocalPosition());
  EXPECT_EQ(hidden->transform().Position(), where);
  EXPECT_EQ(hidden->GrowDelta(), growth);
  Destroy(&doomed->gameObject());
  Frames(1, kStep);
  EXPECT_EQ(Regrowing(), 1u);
  EXPECT_EQ(hidden->transform().Position(), where);
}

// The trigger is where the finger, saws and bonuses find the blade: gone from the top at the cut,
// never above the blade, at most 0.05 below it while it rises, and exactly up at the end.
TEST_F(GrassTest, TriggerFollowsTheRisingBlade) {
  const auto triggerReaches = [](float y) {
    return !Physics::OverlapSphere({0, y, 0}, 0.001f, FieldLayers::Mask(FieldLayers::kGrass))
                .empty();
  };
  blade->SetTimeGrow(3);
  EXPECT_TRUE(triggerReaches(0.999f));
  blade->Cut(CutType::Finger);
  EXPECT_FALSE(triggerReaches(0.0f)) << "out of reach at once";
  for (int frame = 0; frame < 24; ++frame) {
    const float top = blade->transform().Position().y + 1.0f;
    EXPECT_FALSE(triggerReaches(top + 0.002f)) << "frame " << frame;
    EXPECT_TRUE(triggerReaches(top - 0.052f)) << "frame " << frame;
    Frames(1);
  }
  EXPECT_FALSE(blade->IsRegrowing());
  EXPECT_TRUE(triggerReaches(0.998f));
}

}  // namespace
}  // namespace tuft::fieldtest
