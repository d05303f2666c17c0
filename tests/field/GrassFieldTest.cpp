/*
 * Checks the grass field as a whole: where it places blades, which ones a pointer drag or a random
 * pick cuts, how it counts cuts, and how stage colours reach blades and their materials. Most
 * cutting tests lay out a grid centred on the world origin, steer the pointer, and run frames so
 * the field can read it. They then compare the cuts recorded in the log with the blades found
 * regrowing. The colouring tests hand the field a stage and compare material pointers as well as
 * colours, because sharing is part of what is promised.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "FieldFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "model/SolidColorDrawData.h"
#include "model/TextureColorDrawData.h"

namespace tuft::fieldtest {
namespace {

// A field of 1-unit spacing whose grid is centred on the world origin, seen from above.
class GrassFieldTest : public FieldTest {
 protected:
  // Along an axis of n blades the local positions start at -(n + 1) / 2, so the middle of the grid
  // lies at -1 whatever n is. Moving the field by 1 puts it on the origin: 11 blades then stand at
  // the whole numbers from -5 to 5, and 4 blades run from -1.5 to 1.5.
  void Build(GrassField::GridSize size, float sphereSize = 0.3f) {
    camera = TopCamera(10);
    field = Field(size, {1, 1}, camera, sphereSize);
    // The grid's centre sits at -offset from the field's origin.
    field->transform().SetPosition({1, 0, 1});
    prefab = BladeTemplate();
    log.Attach(*field);
    field->GenerateGrass(*prefab);
  }
  // Stands for "the blades that were cut", since an accepted cut starts the regrowth at once. That
  // holds only until a blade has grown back, so tests read it within a few frames of the cut.
  std::set<Grass*> Regrowing() const {
    std::set<Grass*> result;
    for (const Ref<Grass>& grass : field->Grasses()) {
      if (grass->IsRegrowing()) result.insert(grass.Get());
    }
    return result;
  }

  Camera* camera = nullptr;
  GrassField* field = nullptr;
  Grass* prefab = nullptr;
  CutLog log;
};

TEST_F(GrassFieldTest, GridOriginUsesSizePlusOne) {
  camera = TopCamera();
  field = Field({3, 2}, {1, 1}, camera);
  field->GenerateGrass(*BladeTemplate());
  ASSERT_EQ(field->GrassesCount(), 6);
  // Three blades start at -(3 + 1) / 2 = -2, and two blades at -(2 + 1) / 2 = -1.5.
  const float xs[] = {-2, -1, 0};
  const float zs[] = {-1.5f, -0.5f};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      // Blades are stored with z running fastest: cell (2, 1) of this 3 x 2 grid is number 2 * 2 +
      // 1 = 5.
      Grass* grass = field->Grasses()[static_cast<std::size_t>(i * 2 + j)].Get();
      EXPECT_EQ(grass->transform().LocalPosition(), Vector3(xs[i], 0, zs[j])) << i << "," << j;
      EXPECT_EQ(grass->transform().Parent(), &field->transform());
      EXPECT_EQ(grass->TargetPosition(), grass->transform().Position());
      EXPECT_TRUE(grass->CanCut());
    }
  }
}

TEST_F(GrassFieldTest, RandomAngleTurnsEachBladeAboutItsLocalZOnly) {
  camera = TopCamera();
  field = Field({4, 4}, {1, 1}, camera);
  field->randomAngle = true;
  field->GenerateGrass(*BladeTemplate());
  std::set<int> headings;
  for (const Ref<Grass>& grass : field->Grasses()) {
    const Quaternion rotation = grass->transform().Rotation();
    // The model's up axis (local z) still points up the world; its x axis turns in the plane.
    EXPECT_NEAR((rotation * Vector3::Forward()).y, 1, 1e-3);
    const Vector3 across = rotation * Vector3::Right();
    EXPECT_NEAR(across.y, 0, 1e-3);
    // Headings are rounded to whole degrees, so two of the 16 blades may coincide; asking for more
    // than 8 distinct values allows for that and still rejects one shared angle.
    headings.insert(static_cast<int>(std::lround(std::atan2(across.z, across.x) * kRad2Deg)));
  }
  EXPECT_GT(headings.size(), 8u);
}

// Distance from the segment a-b to the blade's footprint (a 0.2 x 0.2 square), in the ground plane.
float SegmentToFootprint(Vector3 a, Vector3 b, Vector3 centre) {
  // Samples 2001 points along the segment. The drag tested below is about 13.1 long, so samples
  // lie some 0.0065 apart, and the error stays far inside the 0.02 band the test leaves out.
  float best = 1e9f;
  for (int k = 0; k <= 2000; ++k) {
    const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(k) / 2000);
    // Zero while the point is within the square's extent on this axis: 0.25 from the centre gives
    // 0.15, and 0.05 gives 0.
    const float dx = std::max(std::fabs(p.x - centre.x) - 0.1f, 0.0f);
    const float dz = std::max(std::fabs(p.z - centre.z) - 0.1f, 0.0f);
    best = std::min(best, std::sqrt(dx * dx + dz * dz));
  }
  return best;
}

// The whole path between two frames is cut, however long it is.
TEST_F(GrassFieldTest, FastDragInOneFrameCutsEveryBladeNearTheSegment) {
  Build({11, 11});
  PlaneGround();
  const Vector3 from(-5.2f, 0, -3.7f), to(5.3f, 0, 4.1f);
  // The first ground frame only records where the press is; the sweep needs this point as its
  // start.
  Press(from);
  Frames(1);
  EXPECT_TRUE(field->Pressed());
  EXPECT_TRUE(log.cuts.empty()) << "the first ground frame of a press cuts nothing";
  MoveTo(to);
  Frames(1);
  int near = 0;
  for (const Ref<Grass>& grass : field->Grasses()) {
    const float d = SegmentToFootprint(from, to, grass->TargetPosition());
    if (std::fabs(d - 0.3f) < 0.02f) continue;  // too close to the edge to call
    EXPECT_EQ(grass->IsRegrowing(), d < 0.3f) << "blade at " << grass->TargetPosition().x << ","
                                              << grass->TargetPosition().z << " d " << d;
    near += d < 0.3f ? 1 : 0;
  }
  EXPECT_GT(near, 10);
  // The log has an entry per cut while the set holds each blade once, so equal sizes mean no blade
  // was cut twice by the one sweep.
  EXPECT_EQ(log.cuts.size(), Regrowing().size());
  EXPECT_EQ(log.Count(CutType::Finger), log.cuts.size());
  EXPECT_EQ(field->CutCount(CutType::Finger), static_cast<std::int64_t>(log.cuts.size()));
}

TEST_F(GrassFieldTest, PressThatStartsOffTheGroundCutsNothingInItsFirstGroundFrame) {
  Build({11, 11});
  // The patch ends at x = -3 and 3 while blades stand out to -5 and 5, so the pointer can be over
  // grass and still miss the ground.
  GroundPatch(-3, 3, -6, 6);
  Press({-5, 0, 0});  // over blades, but off the ground
  Frames(1);
  EXPECT_FALSE(field->Pressed());
  MoveTo({2, 0, 2});  // a straight sweep from the default last point would cross the origin
  Frames(1);
  EXPECT_TRUE(field->Pressed());
  EXPECT_TRUE(log.cuts.empty());
  EXPECT_NEAR(field->LastPoint().x, 2, 1e-4);
  MoveTo({2, 0, -2});
  Frames(1);
  std::set<Grass*> expected;
  for (const Ref<Grass>& grass : field->Grasses()) {
    const Vector3 p = grass->TargetPosition();
    // The five blades of the column x = 2 from z = -2 to 2. The sphere's 0.3 plus half a blade's
    // 0.1 falls short of the next column, 1 away. Comparing floats exactly works because these
    // positions are whole numbers.
    if (p.x == 2 && p.z >= -2 && p.z <= 2) expected.insert(grass.Get());
  }
  EXPECT_EQ(Regrowing(), expected);
}

TEST_F(GrassFieldTest, RayMissKeepsThePressAndItsLastPoint) {
  Build({11, 11});
  GroundPatch(-3, 3, -6, 6);
  Press({-2, 0, 0});
  Frames(1);
  MoveTo({-5, 0, 0});  // off the ground: nothing happens, the press goes on
  Frames(1);
  EXPECT_TRUE(field->Pressed());
  EXPECT_NEAR(field->LastPoint().x, -2, 1e-4);
  EXPECT_TRUE(log.cuts.empty());
  // A sweep starting at the missed point (-5, 0, 0) would cross blades in other columns. Starting
  // at (-2, 0, 0), it meets only z = 0, 1, 2 and 3 in the column x = -2, hence four.
  MoveTo({-2, 0, 3});  // back on the ground: the sweep starts where the ground was left
  Frames(1);
  for (Grass* grass : Regrowing()) {
    EXPECT_EQ(grass->TargetPosition().x, -2);
    EXPECT_GE(grass->TargetPosition().z, 0);
  }
  EXPECT_EQ(Regrowing().size(), 4u);
}

TEST_F(GrassFieldTest, ReleasingAndPressingElsewhereDoesNotCutBetweenThePresses) {
  Build({11, 11});
  PlaneGround();
  Press({-4, 0, -4});
  Frames(1);
  Release();
  // The release gets a frame of its own, so that the field sees the pointer up before the next
  // press begins.
  Frames(1);
  EXPECT_FALSE(field->Pressed());
  Press({4, 0, 4});
  Frames(1);
  EXPECT_TRUE(log.cuts.empty());
  // Shows that the second press does cut once it moves, from its own start: the blades at z = 4
  // and z = 3.
  MoveTo({4, 0, 3});
  Frames(1);
  for (Grass* grass : Regrowing()) EXPECT_EQ(grass->TargetPosition().x, 4);
  EXPECT_EQ(Regrowing().size(), 2u);
}

TEST_F(GrassFieldTest, PressClaimedByTheInterfaceCutsNothing) {
  Build({11, 11});
  PlaneGround();
  Press({0, 0, -3});
  Frames(1);
  // Set when the press is already running, so the claim has to end it midway. Otherwise the move
  // would sweep the seven blades at x = 0 from z = -3 to 3.
  Input::SetPressOverUi(true);
  MoveTo({0, 0, 3});
  Frames(1);
  EXPECT_TRUE(log.cuts.empty());
  EXPECT_FALSE(field->Pressed());
}

TEST_F(GrassFieldTest, CutRandomGrassTakesOnlyCuttableBlades) {
  Build({4, 5});
  // A blade just cut is sunk and refuses another cut, which leaves 18 of the 20 to choose from.
  field->Grasses()[0]->Cut(CutType::Saw);
  field->Grasses()[1]->Cut(CutType::Saw);
  log.cuts.clear();

  field->CutRandomGrass(0);
  EXPECT_TRUE(log.cuts.empty());
  // Without an argument one blade is cut. The running totals are then 1, 1 + 3 = 4, and 18 once
  // the request for 1000 has taken the remaining 14.
  field->CutRandomGrass();
  EXPECT_EQ(log.cuts.size(), 1u);
  field->CutRandomGrass(3);
  EXPECT_EQ(log.cuts.size(), 4u);
  field->CutRandomGrass(1000);
  EXPECT_EQ(log.cuts.size(), 18u) << "every blade that could be cut, once";
  EXPECT_EQ(log.Count(CutType::Finger), 18u);
  std::set<Grass*> distinct;
  for (const auto& cut : log.cuts) distinct.insert(cut.first);
  EXPECT_EQ(distinct.size(), 18u);
  // With nothing left to cut, the call returns without a new entry and without waiting for a blade
  // to grow back.
  field->CutRandomGrass(5);
  EXPECT_EQ(log.cuts.size(), 18u);
}

TEST_F(GrassFieldTest, CutRandomGrassPicksDifferentBladesEachTime) {
  Build({10, 10});
  field->CutRandomGrass(5);
  std::set<Grass*> first;
  for (const auto& cut : log.cuts) first.insert(cut.first);
  EXPECT_EQ(first.size(), 5u);
  // Ten frames of 0.125 s make 1.25 s, longer than the one-second regrowth, so the second pick
  // again has all 100 blades to choose from.
  Frames(10);  // regrown
  log.cuts.clear();
  field->CutRandomGrass(5);
  std::set<Grass*> second;
  for (const auto& cut : log.cuts) second.insert(cut.first);
  // If all blades are equally likely, the same five of 100 come up again about once in 75 million
  // picks.
  EXPECT_NE(first, second);
}

// Every cut-able blade is as likely to be taken as any other; blades that cannot be cut never are.
TEST_F(GrassFieldTest, CutRandomGrassTakesEveryCuttableBladeAlike) {
  Build({4, 5});
  // A fixed seed makes the picks, and so the counts checked below, the same on each run.
  Random::Shared().Seed(7);
  std::map<Grass*, int> taken;
  constexpr int kRounds = 300;
  for (int round = 0; round < kRounds; ++round) {
    Frames(10);  // regrown
    // Cut again in every round, after the regrowth and right before the pick, so these two are
    // sunk whenever blades are chosen.
    field->Grasses()[3]->Cut(CutType::Saw);
    field->Grasses()[11]->Cut(CutType::Saw);
    log.cuts.clear();
    field->CutRandomGrass(3);
    ASSERT_EQ(log.cuts.size(), 3u);
    for (const auto& cut : log.cuts) ++taken[cut.first];
  }
  // Looked up with count() because operator[] would insert an entry of 0 and spoil the size check
  // that follows.
  EXPECT_EQ(taken.count(field->Grasses()[3].Get()), 0u);
  EXPECT_EQ(taken.count(field->Grasses()[11].Get()), 0u);
  ASSERT_EQ(taken.size(), 18u);
  // 50 each on average; the bounds lie more than three standard deviations out.
  for (const auto& [grass, times] : taken) {
    EXPECT_GT(times, 25);
    EXPECT_LT(times, 75);
  }
}

// Only saw cuts enter the record; a cut stays counted up to exactly one second after it.
TEST_F(GrassFieldTest, CutsFromDronesPerSecondCountsSawCutsOfTheLastSecond) {
  Build({4, 4});
  const auto& g = field->Grasses();
  g[0]->Cut(CutType::Finger);
  g[1]->Cut(CutType::BombBonus);
  EXPECT_EQ(field->CutsFromDronesPerSecond(), 0.0f);
  g[2]->Cut(CutType::Saw);
  g[3]->Cut(CutType::Saw);
  Frames(4);  // + 0.5 s
  g[4]->Cut(CutType::Saw);
  EXPECT_EQ(field->CutsFromDronesPerSecond(), 3.0f);
  Frames(4);  // the first two are exactly one second old: still counted
  EXPECT_EQ(field->CutsFromDronesPerSecond(), 3.0f);
  // The first two saw cuts are now 1.125 s old and drop out; the third, made half a second later,
  // is 0.625 s old and stays.
  Frames(1);
  EXPECT_EQ(field->CutsFromDronesPerSecond(), 1.0f);
  Frames(4);
  EXPECT_EQ(field->CutsFromDronesPerSecond(), 0.0f);
  // The totals per type do not expire with the one-second record.
  EXPECT_EQ(field->CutCount(CutType::Saw), 3);
  EXPECT_EQ(field->CutCount(CutType::BombBonus), 1);
}

TEST_F(GrassFieldTest, RegeneratingResetsTheSawRateAndBurstsEveryThirdOldBlade) {
  // Made before the field so that the first cut already has a controller to burst through.
  GrassFieldParticleController* particles = Particles();
  Build({2, 5});  // 10 blades: 0, 3, 6 and 9 burst
  field->Grasses()[0]->Cut(CutType::Saw);
  const std::size_t afterCut = BurstParticles(*particles);
  ASSERT_EQ(afterCut, 10u);
  // A copy, because generating replaces the field's own list; through these references the test
  // can watch the old blades go.
  std::vector<Ref<Grass>> old = field->Grasses();
  field->GenerateGrass(*prefab);
  EXPECT_EQ(field->CutsFromDronesPerSecond(), 0.0f);
  // Four blades burst 10 particles each, so the count goes from 10 to 50. Blade 0 takes part
  // although it is cut and sunk. No frame runs between the two counts, so no particle can age out.
  EXPECT_EQ(BurstParticles(*particles), afterCut + 4 * 10);
  EXPECT_EQ(field->GrassesCount(), 10);
  EXPECT_FALSE(old[5]->gameObject().ActiveSelf()) << "old blades leave the world at once";
  Frames(1);
  for (const Ref<Grass>& grass : old) EXPECT_FALSE(grass) << "and are gone after the frame";
  for (const Ref<Grass>& grass : field->Grasses()) EXPECT_TRUE(grass);
}

TEST_F(GrassFieldTest, GrowSettingsReachEveryLiveBlade) {
  Build({3, 3});
  field->SetAllGrassesGrowSpeed(4);
  field->SetGrowSpeedMultiplier(2);
  Destroy(&field->Grasses()[4]->gameObject());
  Frames(1);
  // The new multiplier replaces the old one: blades end at 3, not at 2 x 3 = 6. The destroyed
  // blade's entry stays in the list as an empty reference, which is why the loop below skips it.
  field->SetGrowSpeedMultiplier(3);  // the destroyed blade is skipped
  for (const Ref<Grass>& grass : field->Grasses()) {
    if (!grass) continue;
    EXPECT_EQ(grass->TimeForGrow(), 4.0);
    EXPECT_EQ(grass->GrowSpeedScale(), 3.0f);
  }
}

// ---- Colouring.

std::shared_ptr<Material> MaterialOf(const Ref<Grass>& grass) {
  return grass->meshRenderer->SharedMaterial();
}

TEST_F(GrassFieldTest, SolidStageGivesEveryBladeOneSharedCopyOfTheTemplatesMaterial) {
  auto solid = std::make_shared<SolidColorDrawData>("Meadow");
  solid->mainGrassColor = Color(0.1f, 0.6f, 0.2f, 1);
  solid->particleColor = Color(0.5f, 0.9f, 0.3f, 1);
  camera = TopCamera();
  field = Field({3, 4}, {1, 1}, camera);
  prefab = BladeTemplate();
  field->GenerateNewStage(StageSettings{solid, 1.0f, {}}, *prefab);
  const std::shared_ptr<Material> shared = MaterialOf(field->Grasses()[0]);
  ASSERT_TRUE(shared);
  EXPECT_NE(shared, prefab->meshRenderer->SharedMaterial()) << "a copy, not the template's";
  EXPECT_EQ(shared->Color(), solid->mainGrassColor);
  for (const Ref<Grass>& grass : field->Grasses()) {
    EXPECT_EQ(MaterialOf(grass), shared);
    EXPECT_EQ(grass->ParticleColor(), solid->particleColor);
  }
  // Colouring the blades must leave the template's material with its own colour, or later fields
  // made from it would inherit this stage's.
  EXPECT_EQ(prefab->meshRenderer->SharedMaterial()->Color(), Color(0.2f, 0.7f, 0.2f, 1));
}

TEST_F(GrassFieldTest, TextureStageSharesOneMaterialPerColourByCell) {
  auto picture = std::make_shared<TextureColorDrawData>("Picture");
  // Two pixels for three cells each way: cell (2, 0) takes pixel (1, 0) and cell (0, 2) takes
  // pixel (0, 1). Only cell (0, 0) is therefore red, and the other eight are blue.
  picture->mainGrassTexture = Texture2D::Create(2, 2);
  const Color a(1, 0, 0, 1), b(0, 0, 1, 1);
  picture->mainGrassTexture->SetPixel(0, 0, a);
  picture->mainGrassTexture->SetPixel(1, 0, b);
  picture->mainGrassTexture->SetPixel(0, 1, b);
  picture->mainGrassTexture->SetPixel(1, 1, b);
  picture->particleTexture = picture->mainGrassTexture;
  camera = TopCamera();
  field = Field({3, 3}, {1, 1}, camera);
  field->GenerateNewStage(StageSettings{picture, 1.0f, {}}, *BladeTemplate());
  const auto& g = field->Grasses();
  EXPECT_EQ(MaterialOf(g[0])->Color(), a);  // cell (0, 0)
  EXPECT_EQ(g[0]->ParticleColor(), a);
  std::set<Material*> blues;
  for (std::size_t k = 1; k < g.size(); ++k) {
    EXPECT_EQ(MaterialOf(g[k])->Color(), b) << k;  // edge pixels repeat beyond the picture
    blues.insert(MaterialOf(g[k]).get());
  }
  // Eight blue blades taken from three different pixels still share a single material.
  EXPECT_EQ(blues.size(), 1u);
}

TEST_F(GrassFieldTest, ParticleOnlyUpdateLeavesMaterialsAndCheckOptionPropagatesEdits) {
  auto solid = std::make_shared<SolidColorDrawData>("Meadow");
  solid->mainGrassColor = Color(0, 1, 0, 1);
  solid->particleColor = Color(1, 1, 0, 1);
  camera = TopCamera();
  field = Field({2, 2}, {1, 1}, camera);
  // With this set, an update of the grass colour also looks for an edited particle colour.
  field->CheckUpdateGrassColor = true;
  field->GenerateNewStage(StageSettings{solid, 1.0f, {}}, *BladeTemplate());
  // Holding the pointer keeps the old material alive, so a new one cannot get the same address and
  // pass for it in the comparison below.
  const std::shared_ptr<Material> before = MaterialOf(field->Grasses()[0]);

  solid->particleColor = Color(1, 0, 1, 1);
  field->OnGrassColorUpdated(*solid);  // a grass-only update; the check finds the particle edit
  for (const Ref<Grass>& grass : field->Grasses()) {
    EXPECT_EQ(grass->ParticleColor(), Color(1, 0, 1, 1));
  }
  EXPECT_NE(MaterialOf(field->Grasses()[0]), before) << "a grass update makes fresh copies";

  const std::shared_ptr<Material> current = MaterialOf(field->Grasses()[0]);
  solid->particleColor = Color(0, 0, 1, 1);
  field->OnParticlesColorUpdated(*solid);
  // An update of the particle colour alone must not replace the materials, unlike the grass update
  // above.
  EXPECT_EQ(MaterialOf(field->Grasses()[0]), current);
  EXPECT_EQ(field->Grasses()[3]->ParticleColor(), Color(0, 0, 1, 1));
}

TEST_F(GrassFieldTest, ColourEventsFollowTheCurrentStageOnly) {
  auto first = std::make_shared<SolidColorDrawData>("First");
  auto second = std::make_shared<SolidColorDrawData>("Second");
  camera = TopCamera();
  field = Field({2, 2}, {1, 1}, camera);
  prefab = BladeTemplate();
  field->GenerateNewStage(StageSettings{first, 1.0f, {}}, *prefab);
  field->GenerateNewStage(StageSettings{first, 1.0f, {}}, *prefab);
  EXPECT_EQ(first->GrassColorChanged.Count(), 1u) << "the same stage twice subscribes once";
  // Changing stage has to remove both handlers from the old data, or an edit to it would recolour
  // blades that now belong to another stage.
  field->GenerateNewStage(StageSettings{second, 2.0f, {}}, *prefab);
  EXPECT_EQ(first->GrassColorChanged.Count(), 0u);
  EXPECT_EQ(first->ParticleColorChanged.Count(), 0u);
  EXPECT_EQ(second->GrassColorChanged.Count(), 1u);
  EXPECT_EQ(field->CurrentStageSettings()->stageMultiplier, 2.0f);

  second->mainGrassColor = Color(0.3f, 0.3f, 0.3f, 1);
  // Editing the field alone tells nobody; this call finds the difference and raises the event
  // through which the field recolours its blades.
  second->CheckChanges();
  EXPECT_EQ(MaterialOf(field->Grasses()[2])->Color(), second->mainGrassColor);

  // The data outlives the field here, so a handler left behind would call into a destroyed object
  // at the next colour change.
  Destroy(&field->gameObject());
  Frames(1);
  EXPECT_EQ(second->GrassColorChanged.Count(), 0u) << "a destroyed field leaves no handler";
}

TEST_F(GrassFieldTest, ColourUpdateOnAnEmptyFieldDoesNothing) {
  auto solid = std::make_shared<SolidColorDrawData>("Meadow");
  camera = TopCamera();
  // A size of zero is accepted and gives no blades, so there is no first blade whose material
  // could be copied.
  field = Field({0, 0}, {1, 1}, camera);
  field->GenerateNewStage(StageSettings{solid, 1.0f, {}}, *BladeTemplate());
  field->OnGrassColorUpdated(*solid);
  EXPECT_EQ(field->GrassesCount(), 0);
  EXPECT_EQ(solid->CurrentMainGrassColor(), Color::Clear());
}

}  // namespace
}  // namespace tuft::fieldtest
