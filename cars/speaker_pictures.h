// The faces a big speaker can show, chosen in the workshop's sound menu and
// stored as an index: every scene that paints the cars uses this one list,
// so a stored choice means the same picture everywhere.
#pragma once

#include <vector>

#include "platform/render/picture.h"

namespace tt {

const std::vector<PictureRef>& BigSpeakerPictures();

}  // namespace tt
