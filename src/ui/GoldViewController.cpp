/*
 * Remembers one amount and writes it to the label in short form; without a label the amount is
 * still stored.
 */
#include "ui/GoldViewController.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "ui/AbbrevationUtility.h"

namespace tuft {

void GoldViewController::SetViewGold(float value) {
  viewGold = value;
  if (Text* label = text.Get()) label->SetText(AbbrevationUtility::AbbreviateNumber(value, true));
}

TUFT_FIELDS(GoldViewController, Component) {
  fields.Field("text", &GoldViewController::text);
}

}  // namespace tuft
