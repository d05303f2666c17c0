/*
 * Builds an entry's readable label by putting spaces into its type's name.
 */
#include "audio/Sound.h"

#include "utilities/StringUtils.h"

namespace tuft {

std::string Sound::DisplayName() const { return StringUtils::AddSpaces(SoundTypeName(soundType)); }

}  // namespace tuft
