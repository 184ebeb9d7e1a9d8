// Pictures the main menu draws in code: the language flags, the four
// control-scheme tiles and the "more is better" bars of the graphics rows.
#pragma once

#include "platform/render/picture.h"
#include "shell/language_list.h"

namespace tt::menu_pictures {

PictureRef Flag(const FlagDescription& flag, int height = 96);
// 0 touch buttons, 1 steering wheel, 2 joystick, 3 tilt. White on clear.
PictureRef ControlScheme(int scheme, int size = 160);
// `filled` of `count` rising bars, the rest faint.
PictureRef Bars(int filled, int count, int size = 96);

}  // namespace tt::menu_pictures
