#pragma once
// Every component type a scene or template file may name, registered under its class name.
#include "engine/core/ComponentRegistry.h"

namespace tuft {

void RegisterComponentTypes(ComponentRegistry& registry);
// The registry of every type, built on first use.
const ComponentRegistry& GameComponentTypes();

}  // namespace tuft
