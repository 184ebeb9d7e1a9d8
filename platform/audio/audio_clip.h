// A sound the game can play: decoded from a file or made in code. Samples are
// kept decoded in memory as 16-bit PCM (one or two channels, any rate); the
// mixer resamples on the fly, which is also how pitch works.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tt {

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

    AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float length() const;  // seconds
    int channels() const { return channels_; }
    int frequency() const { return rate_; }
    std::size_t frames() const { return pcm_.size() / static_cast<std::size_t>(channels_); }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }
    // Writes a 16-bit PCM WAV file.
    bool SaveWav(const std::filesystem::path& path, std::string* error) const;

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    int channels_;
    int rate_;
};

}  // namespace tt
