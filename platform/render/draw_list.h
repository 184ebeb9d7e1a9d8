// What the interface draws in a frame, in screen pixels (origin top left):
// textured, coloured triangles grouped by picture and clip rectangle. The
// widgets fill it; the renderer draws it over the 3D frame. Headless runs fill
// it too, so tests can read what would be drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace tt {

struct UiVertex {
    float x, y;    // pixels
    float u, v;    // 0 … 1 in the picture
    std::uint8_t r, g, b, a;
};

struct UiDrawCommand {
    Picture* picture = nullptr;      // null: untextured (a white texel)
    std::uint32_t renderTexture = 0; // a camera's render target instead of a picture
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // clipW == 0: no clipping
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace tt
