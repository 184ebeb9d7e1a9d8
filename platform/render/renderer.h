// The frame: an engine system the program creates with its display. Each
// frame it draws every active camera (render-texture cameras first, then by
// depth) and then the interface on top. Headless, it still works out what
// would be drawn (culling, batching, draw calls) but issues no GL.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/render/frame_stats.h"
#include "platform/render/draw_list.h"

namespace tt {

class Renderer : public EngineSystem {
public:
    // Joins the engine's frame (and leaves it when destroyed). Null, with a
    // message in `error`, when the GL side cannot start.
    static std::unique_ptr<Renderer> Create(Engine& engine, Display& display, std::string* error = nullptr);
    ~Renderer() override;

    // The interface's draw list for the frame, asked for once per frame.
    void SetOverlay(std::function<const UiDrawList&()> overlay);

    int drawCallsLastFrame() const;   // 3D and interface
    int batchesLastFrame() const;     // 3D only
    int staticChunks() const;         // merged static meshes in the scene
    int instancesLastFrame() const;
    // The planned 3D passes of the last frame (headless too).
    PassStats shadowPassLastFrame() const;
    PassStats mainPassLastFrame() const;

    void OnRender() override;
    void OnSceneUnloaded() override;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
