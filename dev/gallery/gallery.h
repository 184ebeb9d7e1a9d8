// The "Gallery" scene: a lit set that shows what the renderer and the
// interface widgets can do, for looking at and for the end-to-end test.
#pragma once

namespace tt {

void RegisterGalleryScene();

}  // namespace tt
