/*
 * Loads the templates from TUFT_DATA_DIR; a failed load marks the test as failed but does not stop
 * it.
 */
#include "support/ShippedTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneData.h"

namespace tuft::testing {

void LoadShippedTemplates() {
  std::vector<std::string> errors;
  if (!LoadTemplates(TUFT_DATA_DIR, errors)) {
    ADD_FAILURE() << "the shipped templates do not load: " << ::testing::PrintToString(errors);
  }
}

}  // namespace tuft::testing
