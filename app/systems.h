// The engine's layers for one run of the program, in frame order.
#pragma once

#include <memory>
#include <string>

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
    // Empty when every layer started; otherwise why not (a broken GL driver).
    const std::string& error() const { return error_; }

private:
    struct Parts;
    Engine& engine_;
    Display& display_;
    std::unique_ptr<Parts> parts_;
    std::string error_;
};

}  // namespace tt
