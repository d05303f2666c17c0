/*
 * Builds the object trees that bonus drops are cloned from. BuildPickup assembles a ball with its
 * body and look, then has BuildEffect make a second, separate template and keeps it in the
 * pickup's effectPrefab. BuildEffect adds the effect component for the data's kind and hands it
 * references to growing parts and particle systems, which the helpers create as children of the
 * effect's root. The parts are left almost without size, while the full sizes, curves and times go
 * to the component. Nothing is cached, so each call builds new objects.
 */
#include "boosters/BonusTemplates.h"

#include "boosters/BigBangEffect.h"
#include "boosters/Bonus.h"
#include "boosters/BombEffect.h"
#include "boosters/CrossEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "utilities/particles/ParticleTemplateLoader.h"

namespace tuft {
namespace {

// Not zero, because a zero scale would flatten the part's transform so that it could not be
// inverted.
constexpr float kSpeck = 1e-3f;  // the growing parts' scale before the first step
constexpr float kPartHeight = 3;  // world units: taller than any blade

// Goes halfway to white in each colour channel and doubles the opacity, capped at 1: a channel of
// 0.2 becomes 0.6, an alpha of 0.4 becomes 0.8 and one of 0.7 becomes 1.
Color Brighter(Color c) { return Color(c.r + (1 - c.r) * 0.5f, c.g + (1 - c.g) * 0.5f,
                                       c.b + (1 - c.b) * 0.5f, std::min(1.0f, c.a * 2)); }

// Each call adds another renderer with a material of its own, so one object can carry several
// looks, as the sphere does with its disc and rim. The renderer is returned for settings that only
// some shapes need.
ShapeRenderer* Draw(GameObject& object, Shape shape, Vector2 size, Color color, int order) {
  auto* look = object.AddComponent<ShapeRenderer>(shape, size, Material::Create(color));
  look->SetSortingOrder(order);
  return look;
}

// A trigger part of an effect: the blades it enters are cut.
GameObject* Part(Transform& parent, std::string name) {
  GameObject* part = GameObject::Create(std::move(name), parent);
  part->SetLayer(LayerMask::NameToLayer(BonusTemplates::kEffectLayer));
  auto* body = part->AddComponent<Rigidbody>();
  // The part is moved by its effect's scaling, not by forces, so neither gravity nor collisions
  // may push it away from the drop point.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  return part;
}

Transform* Sphere(Transform& parent, const BonusEffectData& data) {
  GameObject* sphere = Part(parent, "Sphere");
  auto* collider = sphere->AddComponent<SphereCollider>();
  collider->SetIsTrigger(true);
  // A radius of 0.5 makes the collider one unit across, like the disc drawn below. Under an
  // unscaled parent the local scale is then the diameter in world units: a scale of 12 cuts within
  // 6 units of the centre.
  collider->SetRadius(0.5f);
  Draw(*sphere, Shape::Disc, {1, 1}, data.color, BonusTemplates::kEffectOrder);
  // The rim sits on the same object as the disc, so both grow together; the higher order draws it
  // over the disc's edge.
  auto* rim = Draw(*sphere, Shape::Ring, {1, 1}, Brighter(data.color),
                   BonusTemplates::kEffectOrder + 1);
  rim->SetThickness(0.08f);
  sphere->transform().SetLocalScale({kSpeck, kSpeck, kSpeck});
  return &sphere->transform();
}

// Makes one bar for each entry of data.bars, which holds the bars' turns about the vertical axis.
// Turns of 0 and 90 with the prefix "Bar" give "Bar1" and "Bar2" crossing at the parent's origin;
// an empty list gives no bars.
std::vector<Ref<Transform>> Bars(Transform& parent, const BonusEffectData& data,
                                 const char* prefix) {
  std::vector<Ref<Transform>> bars;
  for (std::size_t i = 0; i < data.bars.size(); ++i) {
    GameObject* bar = Part(parent, prefix + std::to_string(i + 1));
    bar->transform().SetLocalEulerAngles({0, data.bars[i], 0});
    auto* collider = bar->AddComponent<BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetSize({1, kPartHeight, data.barWidth});
    Draw(*bar, Shape::Box, {1, data.barWidth}, data.color, BonusTemplates::kEffectOrder);
    // Only the length starts as a speck. CrossEffect::Grow changes x and keeps y and z, so width
    // and height must be at full size from here on. The collider and the box are 1 long, which
    // makes the x scale the bar's length.
    bar->transform().SetLocalScale({kSpeck, 1, 1});
    bars.emplace_back(&bar->transform());
  }
  return bars;
}

// The effect's particle systems, stopped until the effect switches them on (except those the
// designer lets play on waking, which burst as the effect appears).
std::vector<Ref<ParticleSystem>> Particles(Transform& parent, const BonusEffectData& data,
                                           const std::filesystem::path& folder, bool held) {
  std::vector<Ref<ParticleSystem>> systems;
  for (const std::string& name : data.particles) {
    std::string error;
    ParticleSystem* loaded =
        Utilities::Particles::ParticleTemplateLoader::Load(folder / (name + ".json"), name, error);
    // A failed template is skipped, so the result can be shorter than data.particles and its
    // indexes need not match the names.
    if (!loaded) {
      Log::Error("[BonusTemplates - BuildEffect] " + error);
      continue;
    }
    // Must be set before the copy is made, so that the clone carries it.
    if (held) loaded->main.playOnAwake = false;
    // The loaded object serves only as a source: its clone joins the effect's tree, then the
    // source is destroyed. The reference stored below must therefore be the clone's system, not
    // `loaded`.
    GameObject* copy = Instantiate(loaded->gameObject(), &parent);
    copy->SetName(name);
    Destroy(&loaded->gameObject());
    systems.emplace_back(copy->GetComponent<ParticleSystem>());
  }
  return systems;
}

}  // namespace

// Builds the pickup around a sphere collider, so it rolls evenly although it is drawn as a square
// tile. Sizes follow data.radius: a radius of 0.5 gives a tile 0.85 wide and a mark 0.45 wide.
Bonus* BonusTemplates::BuildPickup(const BonusTemplateData& data,
                                   const std::filesystem::path& particleFolder) {
  GameObject* root = GameObject::CreateTemplate(data.name);
  root->SetLayer(LayerMask::NameToLayer(kPickupLayer));
  auto* ball = root->AddComponent<SphereCollider>();
  ball->SetRadius(data.radius);
  ball->SetFriction(0.6f);
  ball->SetBounciness(0.35f);
  auto* body = root->AddComponent<Rigidbody>();
  body->SetDrag(0.4f);
  body->SetAngularDrag(0.3f);
  Draw(*root, Shape::Box, {data.radius * 1.7f, data.radius * 1.7f}, data.color, kPickupOrder);
  // The mark is a child so that it turns with the tile, and it is one order higher so that the
  // tile does not cover it.
  GameObject* mark = GameObject::Create("Mark", root->transform());
  Draw(*mark, Shape::Disc, {data.radius * 0.9f, data.radius * 0.9f}, data.markColor,
       kPickupOrder + 1);
  auto* bonus = root->AddComponent<Bonus>();
  bonus->rb = body;
  bonus->lifeTime = data.lifeTime;
  bonus->maxSpeed = data.maxSpeed;
  bonus->sizeByLifetime = data.sizeByLifetime;
  // The effect is a template root of its own, not a child, so cloning the pickup does not bring a
  // copy of the effect's tree along.
  bonus->effectPrefab = BuildEffect(data.name + "Effect", data.effect, particleFolder);
  return bonus;
}

BonusEffect* BonusTemplates::BuildEffect(const std::string& name, const BonusEffectData& data,
                                         const std::filesystem::path& particleFolder) {
  GameObject* root = GameObject::CreateTemplate(name);
  Transform& t = root->transform();
  // Each case must set this, since the lines after the switch write through it. A new kind needs
  // its own case here.
  BonusEffect* effect = nullptr;
  switch (data.kind) {
    case BonusEffectData::Kind::Bomb: {
      auto* bomb = root->AddComponent<BombEffect>();
      bomb->collider = Sphere(t, data);
      bomb->sphereSize = data.sphereSize;
      bomb->changeSizeCurve = data.changeSizeCurve;
      // Not held: the systems keep the playOnAwake setting of their own template files, as in the
      // cross below.
      bomb->particles = Particles(t, data, particleFolder, false);
      effect = bomb;
      break;
    }
    case BonusEffectData::Kind::Cross: {
      auto* cross = root->AddComponent<CrossEffect>();
      cross->colliders = Bars(t, data, "Bar");
      cross->sphereSize = data.sphereSize;
      cross->changeSizeCurve = data.changeSizeCurve;
      cross->particles = Particles(t, data, particleFolder, false);
      effect = cross;
      break;
    }
    case BonusEffectData::Kind::BigBang: {
      auto* bang = root->AddComponent<BigBangEffect>();
      bang->linesColliders = Bars(t, data, "Line");
      bang->sphereCollider = Sphere(t, data);
      bang->sphereSize = data.sphereSize;
      bang->linesSize = data.linesSize;
      bang->fullLineTime = data.fullLineTime;
      bang->changeSizeCurve = data.changeSizeCurve;
      // Held, unlike in the other two kinds: playOnAwake is cleared, so the systems wait until
      // they are started.
      bang->particles = Particles(t, data, particleFolder, true);
      effect = bang;
      break;
    }
  }
  // The fields of the common base are filled in one place, whatever the kind.
  effect->effectTime = data.effectTime;
  effect->type = data.sound;
  return effect;
}

}  // namespace tuft
