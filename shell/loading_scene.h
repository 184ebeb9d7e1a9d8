// The "Loading" scene: a random background picture and a progress bar while
// the target scene builds.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/picture.h"

namespace tt {

class Image;
class Text;

class LoaderCallback : public Component {
public:
    bool isFirstUpdate = true;
    std::vector<PictureRef> backgroundSprites;
    Image* Background = nullptr;
    // The bar and its figure under the picture.
    Image* progressFill = nullptr;
    Text* progressText = nullptr;

    void Start() override;
    void Update() override;

private:
    float shownProgress_ = 0;
};

void RegisterLoadingScene();

}  // namespace tt
