/*
 * Holds the run's service pointer without owning it, so clear it before destroying the service.
 */
#include "engine/platform/NotificationService.h"

namespace tuft {

namespace {
NotificationService* current = nullptr;
}  // namespace

NotificationService* NotificationService::Current() { return current; }
void NotificationService::SetCurrent(NotificationService* service) { current = service; }

}  // namespace tuft
