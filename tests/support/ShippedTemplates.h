#pragma once
// Loads the shipped data/templates/ into the current engine, for tests that build parts of the
// scene the game clones from templates (the reward and OK windows).
namespace tuft::testing {

void LoadShippedTemplates();

}  // namespace tuft::testing
