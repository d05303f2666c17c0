#pragma once
// Whether a ray cast, sweep or overlap query reports trigger colliders.

namespace tuft {

enum class QueryTriggerInteraction { Collide, Ignore };

}  // namespace tuft
