#pragma once
// Whether physics worlds made from now on step with the trimmed Bullet world (on at first) or with
// Bullet's own. The two must agree bit for bit; turning the trim off is for comparing them.
namespace tuft::physics_detail {

void SetStepTrimForNewWorlds(bool on);
bool StepTrimForNewWorlds();

}  // namespace tuft::physics_detail
