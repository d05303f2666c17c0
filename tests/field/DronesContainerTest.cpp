/*
 * Checks the container that creates, retunes and clears the drones of a field. The fixture builds
 * templates through the same builder as the game's data, then gives the container one stage of
 * them and a spawn box. The tests ask for drones by type and watch the container's list, the
 * drones' velocities and the captured log, because refusals are reported as a null result plus a
 * log line.
 */
#include "FieldFixture.h"
#include "engine/core/Log.h"
#include "field/DronesContainer.h"
#include "field/Saw.h"
#include "field/SawPrefabsSettings.h"

namespace tuft::fieldtest {
namespace {

class DronesContainerTest : public FieldTest {
 protected:
  void SetUp() override {
    std::vector<FieldData::DroneTemplate> stage;
    // Types outside these three have no template; the error test relies on Drone5 being absent.
    for (UpgradeType type : {UpgradeType::Drone1, UpgradeType::Drone3, UpgradeType::Drone10}) {
      FieldData::DroneTemplate drone;
      drone.type = type;
      // The two components map to world x and z, so this heading is straight along +z.
      drone.startDirection = {0, 1};
      stage.push_back(drone);
    }
    GameObject* o = GameObject::Create("Drones");
    container = o->AddComponent<DronesContainer>();
    container->dronesPrefabs = FieldData::FieldTemplates::BuildDronePrefabs({stage});
    // The offset is the box's centre and the size its full extent: x runs from 1 - 2 = -1 to 1 + 2
    // = 3, and z from -2 - 3 = -5 to -2 + 3 = 1. With no height, y stays at 0.45.
    container->spawnOffset = {1, 0.45f, -2};
    container->spawnSize = {4, 0, 6};
  }
  DronesContainer* container = nullptr;
  LogCapture log;
};

TEST_F(DronesContainerTest, CreatesADroneAsAChildInTheSpawnBoxMovingAtTheSpeed) {
  Saw* drone = container->CreateDrone(UpgradeType::Drone3, 2.5);
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->type, UpgradeType::Drone3);
  EXPECT_EQ(drone->transform().Parent(), &container->transform());
  const Vector3 p = drone->transform().Position();
  EXPECT_GE(p.x, -1);
  EXPECT_LE(p.x, 3);
  EXPECT_EQ(p.y, 0.45f);
  EXPECT_GE(p.z, -5);
  EXPECT_LE(p.z, 1);
  EXPECT_EQ(drone->CurrentVelocity(), Vector3(0, 0, 2.5f));
  EXPECT_EQ(container->Drones().size(), 1u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DronesContainerTest, SecondDroneOfATypeIsRefusedAndTheFirstKept) {
  Saw* first = container->CreateDrone(UpgradeType::Drone3, 2);
  // The different speed shows whether a refused call still retunes the existing drone; it must
  // keep 2.
  EXPECT_EQ(container->CreateDrone(UpgradeType::Drone3, 7), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[DronesContainer - CreateDrone] Drone prefab Drone3 already create."));
  ASSERT_EQ(container->Drones().size(), 1u);
  EXPECT_EQ(container->Drones()[0].Get(), first);
  EXPECT_EQ(first->speed, 2.0f);
}

TEST_F(DronesContainerTest, MissingTemplateOrStageIsAnError) {
  EXPECT_EQ(container->CreateDrone(UpgradeType::Drone5, 2), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[DronesContainer - CreateDrone] Drone prefab Drone5 not found."));
  // Drone1 has a template, but only in stage 0, so asking for stage 1 must fail in the same way as
  // an unknown type.
  EXPECT_EQ(container->CreateDrone(UpgradeType::Drone1, 2, 1), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[DronesContainer - CreateDrone] Drone prefab Drone1 not found."));
  EXPECT_TRUE(container->Drones().empty());
}

TEST_F(DronesContainerTest, SetDroneParametersRetunesCreatesOrReports) {
  Saw* drone = container->CreateDrone(UpgradeType::Drone10, 2);
  // Lets the drone move for a frame, so the retune is tested on a drone already under way.
  Frames(1);
  container->SetDroneParameters(UpgradeType::Drone10, 6);
  EXPECT_EQ(container->Drones().size(), 1u);
  EXPECT_NEAR(drone->CurrentVelocity().z, 6, 1e-5f) << "faster, same heading";
  EXPECT_NEAR(drone->CurrentVelocity().x, 0, 1e-5f);

  // No Drone1 exists yet, and by default a missing drone is created with the given speed.
  container->SetDroneParameters(UpgradeType::Drone1, 3);
  ASSERT_NE(container->Drone(UpgradeType::Drone1), nullptr);
  EXPECT_EQ(container->Drone(UpgradeType::Drone1)->speed, 3.0f);

  // With false as the last argument a missing drone is reported instead of created.
  container->SetDroneParameters(UpgradeType::Drone3, 3, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[DronesContainer - SetDroneParameters] Drone Drone3 not created."));
  EXPECT_EQ(container->Drone(UpgradeType::Drone3), nullptr);
}

TEST_F(DronesContainerTest, ClearAllRemovesEveryDroneAtOnce) {
  Saw* a = container->CreateDrone(UpgradeType::Drone1, 2);
  container->CreateDrone(UpgradeType::Drone3, 2);
  container->ClearAll();
  EXPECT_TRUE(container->Drones().empty());
  // The object is still readable here because its destruction waits for the frame; until then
  // being inactive is what stops it.
  EXPECT_FALSE(a->gameObject().ActiveSelf()) << "stopped now";
  Ref<Saw> gone(a);
  Frames(1);
  EXPECT_FALSE(gone);
  // A type left in the container's list would be refused as a duplicate here.
  EXPECT_NE(container->CreateDrone(UpgradeType::Drone1, 2), nullptr) << "a new field buys anew";
}

TEST_F(DronesContainerTest, SpawnPointsFillTheBox) {
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  // The bounds check that no point leaves the box, and the 0.1 margins that points come near each
  // face. With an even spread, about 10 of 400 points fall in each x margin (0.1 of 4) and 6 or 7
  // in each z margin (0.1 of 6).
  for (int i = 0; i < 400; ++i) {
    const Vector3 p = container->NewSawPosition();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  EXPECT_GE(lo.x, -1);
  EXPECT_LT(lo.x, -0.9f);
  EXPECT_LE(hi.x, 3);
  EXPECT_GT(hi.x, 2.9f);
  EXPECT_EQ(lo.y, 0.45f);
  EXPECT_EQ(hi.y, 0.45f);
  EXPECT_GE(lo.z, -5);
  EXPECT_LT(lo.z, -4.9f);
  EXPECT_LE(hi.z, 1);
  EXPECT_GT(hi.z, 0.9f);
}

}  // namespace
}  // namespace tuft::fieldtest
