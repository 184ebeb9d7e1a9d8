// LayoutGroup: places its active children in a row (left to right) or a
// column (top to bottom) each frame, with padding and spacing. Children keep
// their own size along the line unless `equalSize` shares it out; across the
// line they stretch unless `stretchAcross` is off (then they are centred).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class LayoutGroup : public Component {
public:
    enum class Axis { Row, Column };
    Axis axis = Axis::Row;
    float spacing = 0;
    Vec4 padding{0, 0, 0, 0};  // left, bottom, right, top (canvas units)
    bool equalSize = false;
    bool stretchAcross = true;
    // Where the line of children sits when it is shorter than the group:
    // 0 start (left / top), 0.5 centre, 1 end.
    float align = 0;

    // Places the children now (the interface calls it before drawing).
    void Arrange();
};

}  // namespace tt
