// Pictures drawn in code for the interface (no binary files): rounded
// rectangles for nine-sliced panels, soft shadows, circles, rings,
// gradients, icons and flag stripes. White shapes (alpha coverage) are meant
// to be tinted by the widget's colour. Each is made once and shared.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace tt::ui {

enum class Icon {
    ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
    Gear, Cart, Lock, Play, Pause, Back, Plus, Minus, Check, Close,
    Music, Fuel, Home, Car, Wrench, Trophy, Map, Video, Coin, Star, Door, Stop, Folder, Horn, Pedal
};

// A white rounded rectangle of size 2*radius+2 with the corners antialiased;
// nine-slice it with border = radius.
PictureRef RoundedRect(int radius);
// A blurred dark rectangle for shadows (nine-slice border = blur).
PictureRef SoftShadow(int blur);
PictureRef Circle(int diameter = 128);
PictureRef Ring(int diameter = 128, float thickness = 0.12f);
// Vertical gradient from top to bottom colour, 4 x height.
PictureRef Gradient(Color top, Color bottom, int height = 128);
PictureRef IconPicture(Icon icon, int size = 96);
// Flag of stripes (horizontal top to bottom, or vertical left to right).
PictureRef FlagStripes(const std::vector<Color>& stripes, bool vertical = false, int width = 96,
                       int height = 64);

}  // namespace tt::ui
