// The program's window and its frame: created by the program at start. With
// headless = true there is no window and no GL; everything else runs the same.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tt {

struct DisplayOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Torque Town";
    // Copies every frame aside before the swap so that Screenshot can write
    // the last one. The copy costs a blit of the window each frame, so the
    // game asks for it only when a screenshot will be taken.
    bool keepLastFrame = true;
};

class Display {
public:
    // Null with `error` when no window can be opened; `noScreen` then tells
    // whether that is because the machine has no screen to show it on.
    static std::unique_ptr<Display> Create(const DisplayOptions& options, std::string* error,
                                           bool* noScreen = nullptr);
    virtual ~Display() = default;

    // Pumps window events; each SDL event is handed to `onEvent` (the input
    // layer translates it). Returns false once the window was asked to close.
    virtual bool PollEvents(const std::function<void(const void* sdlEvent)>& onEvent) = 0;
    virtual void Present() = 0;
    virtual bool headless() const = 0;
    virtual int width() const = 0;   // drawable size in pixels
    virtual int height() const = 0;
    // Asks the window for a new size (a headless display keeps its own).
    virtual void RequestSize(int /*width*/, int /*height*/) {}
    // Writes the last presented frame as PNG.
    virtual bool Screenshot(const std::string& path) = 0;
};

}  // namespace tt
