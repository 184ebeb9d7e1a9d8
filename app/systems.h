// The engine's layers for one run of the program, in frame order.
#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_script.h"
#include "platform/render/display.h"
#include "app/monkey.h"

namespace tt {

class Systems {
public:
    // script: timed input events to play into the input layer, or null.
    // monkey: the random player and its checks (monkey.h), or null.
    Systems(Engine& engine, Display& display, bool headless, const InputScript* script = nullptr,
            const MonkeySettings* monkey = nullptr);
    ~Systems();
    // Window events into the input layer; false once the window closes.
    bool PumpEvents();
    // The window was closed, the game quit, or the script said so.
    bool QuitRequested() const;
    // Why the input script could not go on; empty while it plays.
    std::string ScriptFailure() const;
    // The random player's last check and its summary: its exit status (0 without one).
    int FinishMonkey();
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
