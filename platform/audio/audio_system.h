// The audio layer of the engine. The program opens it with a device; headless
// runs, CI and tests use the silent back end, which behaves the same (clip
// lengths, playing and ending in real playback time advanced by frames, pause
// and resume, overlapping one-shots) without producing sound. A play log
// shows tests what started.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace tt {

class Mixer;

struct PlayRecord {
    std::string clip;
    bool oneShot = false;
    std::uint64_t frame = 0;  // engine frame it started in
};

class AudioSystem : public EngineSystem {
public:
    enum class Mode { Silent, Device };
    // Registers itself with the engine; with Mode::Device and no usable sound
    // device it falls back to silent and says why in status().
    explicit AudioSystem(Engine& engine, Mode mode = Mode::Silent);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The open system, or null.
    static AudioSystem* Current();

    bool silent() const { return silent_; }
    const std::string& status() const { return status_; }
    Mixer& mixer() { return *mixer_; }

    const std::vector<PlayRecord>& playLog() const { return playLog_; }
    void ClearPlayLog() { playLog_.clear(); }
    void Record(const std::string& clip, bool oneShot);
    int voicesPlaying() const;

    void OnFrameStart() override;

private:
    struct Device;
    Engine& engine_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Device> device_;
    std::vector<PlayRecord> playLog_;
    std::string status_;
    bool silent_ = true;
};

}  // namespace tt
