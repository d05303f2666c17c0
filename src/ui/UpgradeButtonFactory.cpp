/*
 * Maps an upgrade type to a kind of button, the kind to the root name of a designer template, and
 * that template to a fresh copy whose button component is returned.
 */
#include "ui/UpgradeButtonFactory.h"

#include <utility>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/UpgradeButton.h"

namespace tuft {
namespace {

const char* TemplateOf(UpgradeButtonFactory::Kind kind) {
  switch (kind) {
    case UpgradeButtonFactory::Kind::Restart:
      return UpgradeButtonFactory::kRestartTemplate;
    case UpgradeButtonFactory::Kind::Purchase:
      return UpgradeButtonFactory::kPurchaseTemplate;
    case UpgradeButtonFactory::Kind::Plain:
      break;
  }
  // Plain leaves the switch to end here, as would a value outside the enumeration.
  return UpgradeButtonFactory::kPlainTemplate;
}

}  // namespace

UpgradeButtonFactory::Kind UpgradeButtonFactory::KindFor(UpgradeType type) {
  if (type == UpgradeType::Restart) return Kind::Restart;
  if (type == UpgradeType::NoAds) return Kind::Purchase;
  return Kind::Plain;
}

UpgradeButton* UpgradeButtonFactory::CreateTemplate(Kind kind, std::string name) {
  GameObject* source = FindTemplate(TemplateOf(kind));
  if (!source) {
    Log::Error(std::string("[UpgradeButtonFactory] No template \"") + TemplateOf(kind) +
               "\": data/templates/ must hold a file whose root has that name.");
    return nullptr;
  }
  // The new name goes to the copy, so the source keeps the root name that later lookups need.
  return CopyTemplate(*source, std::move(name))->GetComponent<UpgradeButton>();
}

}  // namespace tuft
