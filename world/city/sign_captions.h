// The city's caption signs show their text in the player's language: at the
// scene's start each board gets a picture with the translated caption of its
// key, painted once per text and kept for the run.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace tt::city {

// A board picture: `text` in white, fitted in one or two lines, on `board`.
PictureRef PaintCaption(const std::string& text, Color board);
// The material of a board with that text (one per text and colour).
MaterialRef CaptionMaterial(const std::string& text, Color board);

// On the city's "Props": before the first frame, puts the translated caption
// on every sign below it (the key itself when no translator is there).
class SignCaptions : public Component {
public:
    void Start() override;
};

}  // namespace tt::city
