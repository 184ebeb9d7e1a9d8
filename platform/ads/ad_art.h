// The advert's picture, drawn with the interface painter: a night-blue
// gradient with speed streaks and a spinning tyre on a chrome rim, for the
// made-up tyre maker "ThunderGrip".
#pragma once

#include "platform/ui/graphic.h"

namespace tt::ads {

class AdArt : public Graphic {
public:
    AdArt() { raycastTarget = false; }
    float spin = 0;  // degrees, advanced by the screen each frame
    void Populate(UiPainter& painter, const Rect& rect) override;
};

}  // namespace tt::ads
