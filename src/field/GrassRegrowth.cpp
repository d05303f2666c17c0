#include "field/GrassRegrowth.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "field/Grass.h"

namespace tuft {
namespace {
Ref<GrassRegrowth> instance;
}  // namespace

GrassRegrowth* GrassRegrowth::Existing() { return instance.Get(); }

GrassRegrowth& GrassRegrowth::Instance() {
  if (GrassRegrowth* existing = instance.Get()) return *existing;
  GameObject* object = GameObject::Create("Grass Regrowth");
  object->SetFlags(HideFlags::HideInHierarchy);
  DontDestroyOnLoad(*object);
  return *object->AddComponent<GrassRegrowth>();
}

void GrassRegrowth::Awake() {
  if (!instance) instance = this;
}

// The loop is this object's task; it never ends while the object lives.
void GrassRegrowth::OnEnable() { StartCoroutine(Loop(this)); }

Routine GrassRegrowth::Loop(GrassRegrowth* self) {
  while (true) {
    self->StepAll();
    co_yield Wait::NextFrame();
  }
}

void GrassRegrowth::Add(Grass& grass) {
  if (grass.regrowthSlot_ >= 0) return;
  grass.regrowthSlot_ = static_cast<int>(active_.size());
  grass.regrowthFrame_ = Time::FrameCount();
  active_.push_back(&grass);
}

void GrassRegrowth::Remove(Grass& grass) {
  const int slot = grass.regrowthSlot_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= active_.size() || active_[slot] != &grass) {
    return;
  }
  Grass* last = active_.back();
  active_[slot] = last;
  last->regrowthSlot_ = slot;
  active_.pop_back();
  grass.regrowthSlot_ = -1;
}

// A finished blade leaves its slot to the last one, which is stepped next.
void GrassRegrowth::StepAll() {
  const long long frame = Time::FrameCount();
  std::size_t i = 0;
  while (i < active_.size()) {
    Grass* grass = active_[i];
    if (grass->regrowthFrame_ >= frame) {
      ++i;
      continue;
    }
    if (grass->GrowStep()) {
      ++i;
    } else {
      grass->StopRegrowth();
    }
  }
}

}  // namespace tuft
