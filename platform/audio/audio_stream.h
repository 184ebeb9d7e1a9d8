// Sound that arrives while it plays instead of sitting decoded in memory: a
// long song read from its file a few seconds ahead of the mixer. Frames are
// interleaved 16-bit stereo at the mixer's rate. The mixer calls Read and Seek
// from the audio thread, so neither may block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tt {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Length in seconds; 0 when the format does not say.
    virtual double seconds() const = 0;
    // Up to `frames` frames that have arrived (none yet is not the end); a
    // null `out` drops them, as a player without a device does.
    virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
    // Plays on from `seconds`; frames arrive again a moment later.
    virtual void Seek(double seconds) = 0;
    // The song ended and every frame was read.
    virtual bool finished() const = 0;
    // Why the sound stopped early (the decoder failed), else empty.
    virtual std::string failure() const = 0;
};

}  // namespace tt
