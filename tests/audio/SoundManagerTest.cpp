// The catalogue's players: one child per entry named after its type, rebuilt from scratch, in the
// one manager of the scene.
#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "engine/core/Find.h"

namespace tuft::soundtest {
namespace {

// Adds only a helper; each test builds its own catalogue and managers, since how these come into
// being is what is tested.
class SoundManagerTest : public SoundTest {
 protected:
  // Keeps the order of the children, because the tests compare it with the order of the entries.
  static std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (const auto& child : object.Children()) names.push_back(child->Name());
    return names;
  }
};

TEST_F(SoundManagerTest, TheCatalogueMakesAManagerWithOnePlayerPerEntryInListOrder) {
  auto settings = Catalogue({Entry(SoundType::Ambient, long_), Entry(SoundType::CutGrassFinger, long_),
                             Entry(SoundType::WindowButtonClick, long_)});
  // Builds the manager and its players at once; no frame has to run before they can be found.
  settings->OnLoad();
  SoundManager* manager = FindObjectOfType<SoundManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().Name(), "SoundManager");
  // Asking the settings must return the manager that is already in the scene, not make another.
  EXPECT_EQ(&settings->GetSoundManager(), manager);
  EXPECT_EQ(ChildNames(manager->gameObject()),
            (std::vector<std::string>{"Ambient", "CutGrassFinger", "WindowButtonClick"}));
  EXPECT_EQ(manager->sourceListeners.size(), 3u);
  for (SoundType type : {SoundType::Ambient, SoundType::CutGrassFinger, SoundType::WindowButtonClick}) {
    AudioSourceListener* player = settings->GetAudioSource(type);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->SoundType(), type);
    EXPECT_EQ(player->gameObject().Name(), SoundTypeName(type));
    EXPECT_NE(player->Source(), nullptr);
    // A player that played on awake would sound as soon as it was made, without a request.
    EXPECT_FALSE(player->Source()->PlayOnAwake());
  }
  // A type without an entry has no player, and callers get null for it.
  EXPECT_EQ(settings->GetAudioSource(SoundType::BirdSound), nullptr);
}

TEST_F(SoundManagerTest, ARebuildReplacesEveryChild) {
  auto settings = Catalogue({Entry(SoundType::Ambient, long_), Entry(SoundType::LvlUp, long_)});
  settings->OnLoad();
  SoundManager& manager = settings->GetSoundManager();
  // A Ref turns false once its object is destroyed, so it can still be tested after the rebuild,
  // when a raw pointer would dangle.
  Ref<AudioSourceListener> oldAmbient = settings->GetAudioSource(SoundType::Ambient);
  Ref<GameObject> stray = GameObject::Create("Stray", manager.transform());

  // Ambient is in both lists, which shows that even a type that stays gets a new player; LvlUp
  // goes and RainSound comes in ahead of it.
  settings->sounds = {Entry(SoundType::RainSound, long_), Entry(SoundType::Ambient, long_)};
  settings->OnLoad();
  // No frame has run since OnLoad, so the old children are gone as soon as the rebuild returns.
  EXPECT_FALSE(oldAmbient);
  EXPECT_FALSE(stray) << "every child goes, players or not";
  EXPECT_EQ(ChildNames(manager.gameObject()), (std::vector<std::string>{"RainSound", "Ambient"}));
  EXPECT_EQ(settings->GetAudioSource(SoundType::LvlUp), nullptr);
  ASSERT_NE(settings->GetAudioSource(SoundType::Ambient), nullptr);
  EXPECT_NE(settings->GetAudioSource(SoundType::Ambient), oldAmbient.Get());
}

TEST_F(SoundManagerTest, WithTwoManagersTheFirstFoundIsDestroyedBeforeTheRebuild) {
  // Both managers exist before the settings look for one, and this one, made first, is the one
  // that has to go.
  GameObject* first = GameObject::Create("First");
  first->AddComponent<SoundManager>();
  GameObject* second = GameObject::Create("Second");
  SoundManager* kept = second->AddComponent<SoundManager>();
  Ref<GameObject> firstRef = first;

  auto settings = Catalogue({Entry(SoundType::Ambient, long_)});
  settings->OnLoad();
  // The whole object is destroyed, not just its component, and the players are then built under
  // the manager that remains.
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(&settings->GetSoundManager(), kept);
  EXPECT_EQ(ChildNames(*second), (std::vector<std::string>{"Ambient"}));
  EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, ALostManagerIsMadeAgainWithItsPlayers) {
  auto settings = Catalogue({Entry(SoundType::Ambient, long_)});
  // No load hook ran: the first lookup creates the manager and its players.
  ASSERT_NE(settings->GetAudioSource(SoundType::Ambient), nullptr);
  // Takes the players along with the manager while the settings live on, so the next lookup must
  // notice the loss instead of using what it found before.
  Destroy(&settings->GetSoundManager().gameObject());
  // The destruction is complete once this frame has run.
  engine_.Frame(0.01f);
  ASSERT_NE(settings->GetAudioSource(SoundType::Ambient), nullptr) << "a lost manager is made again";
  // The new manager is the only one found; the lookup did not create one for itself and another
  // for its players.
  EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);
}

}  // namespace
}  // namespace tuft::soundtest
