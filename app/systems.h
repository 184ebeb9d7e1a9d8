// The engine's layers for one run of the program, in frame order.
#pragma once

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/display.h"

namespace tt {

class Systems {
public:
    Systems(Engine& engine, Display& display, bool headless);
    ~Systems();
    // Window events into the input layer; false once the window closes.
    bool PumpEvents();
    bool QuitRequested() const;

private:
    struct Parts;
    Engine& engine_;
    Display& display_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tt
