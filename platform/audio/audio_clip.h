// A sound the game can play: decoded from a file, made in code, or streamed.
// Samples are kept decoded in memory as 16-bit PCM (one or two channels, any
// rate); the mixer resamples on the fly, which is also how pitch works. Music
// a player picks is streamed instead: only a few seconds of it are in memory,
// and it plays at its own speed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tt {

class AudioStream;
class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // Floats in -1 … 1, interleaved when channels == 2. The name is the one
    // SoundManager looks effects up by.
    static AudioClipPtr FromSamples(std::string name, const std::vector<float>& samples,
                                    int channels, int sampleRate);
    // Decodes WAV, AIFF, OGG, MP3, FLAC and the MOD/XM/IT/S3M modules (whatever
    // SDL_mixer was built with). Null and a readable reason in *error when the
    // file is missing, damaged or of a kind no decoder takes. The clip's name
    // is the file name without folder and ending.
    static AudioClipPtr Load(const std::filesystem::path& path, std::string* error);
    // A music file the player picked, which may be damaged or hostile. Where
    // the platform can start programs, a separate decoder process reads it and
    // streams the sound, so a decoder that crashes or hangs on it ends only
    // itself; elsewhere it is decoded here with Load. Null and a readable
    // reason when it cannot be played. Blocks until the first sound arrives.
    static AudioClipPtr OpenMusic(const std::filesystem::path& path, std::string* error);
    // Stereo at the mixer's rate, read from `stream` while it plays.
    static AudioClipPtr FromStream(std::string name, std::shared_ptr<AudioStream> stream);

    AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float length() const;  // seconds
    int channels() const { return channels_; }
    int frequency() const { return rate_; }
    std::size_t frames() const;
    const std::vector<std::int16_t>& pcm() const { return pcm_; }  // empty when streamed
    AudioStream* stream() const { return stream_.get(); }
    // Why a streamed sound stopped early, else empty.
    std::string failure() const;
    // Writes a 16-bit PCM WAV file.
    bool SaveWav(const std::filesystem::path& path, std::string* error) const;

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    std::shared_ptr<AudioStream> stream_;
    int channels_;
    int rate_;
};

}  // namespace tt
