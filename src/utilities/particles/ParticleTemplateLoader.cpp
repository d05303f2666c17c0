/*
 * Reads a template file completely into plain module values and then creates the template object,
 * so a file that fails leaves no object to clean up. Load runs the parse and the module readers
 * inside one try block, turns a JsonDataError into the text of `error`, and copies or moves the
 * values onto a new ParticleSystem.
 */
#include "utilities/particles/ParticleTemplateLoader.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/JsonData.h"
#include "engine/render/ParticleModuleFields.h"
#include "engine/render/ParticleSystem.h"

namespace tuft::Utilities::Particles {
namespace {

using namespace JsonData;

// The settings of one template, read before any object is made.
struct Modules {
  // A module missing from the file stays as its default member initialisation left it.
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleNoiseModule noise;
  ParticleRendererModule renderer;
};

// A scene file's particle system reads its modules in the same words.
template <class Module>
void ReadModule(const json& root, const char* name, Module& module) {
  // The type of `module` picks the ParticleModuleJson::Read overload; `name` is the key under the
  // root.
  Optional(root, "$", name,
           [&](const json& v, const std::string& p) { ParticleModuleJson::Read(v, p, module); });
}

void Read(const json& root, Modules& system) {
  // This list and the ReadModule calls below must agree: a new module needs its key in both.
  ExpectObject(
      root, "$",
      {"main", "emission", "shape", "colorOverLifetime", "sizeOverLifetime", "noise", "renderer"});
  ReadModule(root, "main", system.main);
  ReadModule(root, "emission", system.emission);
  ReadModule(root, "shape", system.shape);
  ReadModule(root, "colorOverLifetime", system.colorOverLifetime);
  ReadModule(root, "sizeOverLifetime", system.sizeOverLifetime);
  ReadModule(root, "noise", system.noise);
  ReadModule(root, "renderer", system.renderer);
}

}  // namespace

ParticleSystem* ParticleTemplateLoader::Load(const std::filesystem::path& file,
                                             const std::string& name, std::string& error) {
  Modules settings;
  try {
    Read(ParseFile(file), settings);
  } catch (const JsonDataError& failure) {
    error = Message(file, failure);
    return nullptr;
  }
  // The object takes the catalogue's name, which ParticleEffectsControllerData::Find compares
  // with.
  GameObject* root = GameObject::CreateTemplate(name);
  auto* system = root->AddComponent<ParticleSystem>();
  system->main = settings.main;
  // `settings` is local and not read again, so its modules can be moved from.
  system->emission = std::move(settings.emission);
  system->shape = settings.shape;
  system->colorOverLifetime = std::move(settings.colorOverLifetime);
  system->sizeOverLifetime = std::move(settings.sizeOverLifetime);
  system->noise = settings.noise;
  system->renderer = settings.renderer;
  return system;
}

}  // namespace tuft::Utilities::Particles
