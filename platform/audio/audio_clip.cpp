/*
 * Builds clips from three sources: floats made in code, a file decoded whole, or a stream read
 * while it plays. The first two fill pcm_ with 16-bit samples; a streamed clip leaves it empty and
 * sets stream_, which length, frames and failure ask first. The factories that read files return
 * null on failure and write the path and reason to error if the caller passed one.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/audio/audio_stream.h"
#include "platform/audio/music_file.h"
#include "platform/audio/sdl_audio.h"
#if TT_MUSIC_DECODER_PROCESS
#include "platform/audio/music_stream.h"
#endif

namespace tt {

// Any channel count but 2 becomes mono and a rate of zero or less becomes 44100, so the divisions
// in frames and length never meet a zero.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels == 2 ? 2 : 1),
      rate_(sampleRate > 0 ? sampleRate : 44100) {}

float AudioClip::length() const {
    if (stream_) return static_cast<float>(stream_->seconds());
    return static_cast<float>(static_cast<double>(frames()) / rate_);
}

// A frame is one sample per channel: 6 interleaved stereo samples are 3 frames. For a stream the
// count is worked out from its seconds, cut to a whole number.
std::size_t AudioClip::frames() const {
    if (stream_) return static_cast<std::size_t>(stream_->seconds() * rate_);
    return pcm_.size() / static_cast<std::size_t>(channels_);
}

std::string AudioClip::failure() const { return stream_ ? stream_->failure() : std::string(); }

AudioClipPtr AudioClip::FromStream(std::string name, std::shared_ptr<AudioStream> stream) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>{}, 2, sdl_audio::kRate);
    clip->stream_ = std::move(stream);
    return clip;
}

AudioClipPtr AudioClip::OpenMusic(const std::filesystem::path& path, std::string* error) {
#if TT_MUSIC_DECODER_PROCESS
    // An empty reason means the path passed; only then is the stream opened, which writes its own
    // reason into the same string.
    std::string why = music_file::WhyNotAFile(path);
    std::shared_ptr<MusicStream> stream;
    if (why.empty()) stream = MusicStream::Open(path, MusicStream::Desc{}, &why);
    if (!stream) {
        if (error) *error = path.string() + ": " + why;
        return nullptr;
    }
    return FromStream(path.stem().string(), std::move(stream));
#else
    // No child processes on this platform (a phone's app, a browser page):
    // the file is decoded here, guarded only by the checks of Load.
    return Load(path, error);
#endif
}

AudioClipPtr AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                    int channels, int sampleRate) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamped before scaling, since 1.5 would otherwise leave the 16-bit range. So 1.5 gives
        // 32767, 0.5 gives 16384 and -1 gives -32767.
        return static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

AudioClipPtr AudioClip::Load(const std::filesystem::path& path, std::string* error) {
    std::vector<std::int16_t> pcm;
    std::string why;
    if (!sdl_audio::DecodeFile(path, &pcm, &why)) {
        if (error) *error = path.string() + ": " + why;
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.stem().string(), std::move(pcm), 2, sdl_audio::kRate);
}

namespace {
// Writes the low byte first whatever the machine's own order: 44100 in 4 bytes comes out as 44 AC
// 00 00 in hex.
void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

bool AudioClip::SaveWav(const std::filesystem::path& path, std::string* error) const {
    const auto dataBytes = static_cast<std::uint32_t>(pcm_.size() * 2);
    std::string h = "RIFF";
    // The size counts what follows its own field: the 44-byte header less 8, plus the samples.
    // 1000 samples make 2000 data bytes and 2036 here.
    Put(h, 36 + dataBytes, 4);
    h += "WAVEfmt ";
    Put(h, 16, 4);
    Put(h, 1, 2);  // PCM
    Put(h, static_cast<std::uint32_t>(channels_), 2);
    Put(h, static_cast<std::uint32_t>(rate_), 4);
    // Bytes per second, then bytes per frame: stereo at 44100 gives 176400 and 4.
    Put(h, static_cast<std::uint32_t>(rate_ * channels_ * 2), 4);
    Put(h, static_cast<std::uint32_t>(channels_ * 2), 2);
    Put(h, 16, 2);
    h += "data";
    Put(h, dataBytes, 4);
    for (std::int16_t s : pcm_) Put(h, static_cast<std::uint16_t>(s), 2);  // little endian on disk
    // Binary mode keeps Windows from widening sample bytes that happen to equal a newline.
    std::ofstream f(path, std::ios::binary);
    if (f) f.write(h.data(), static_cast<std::streamsize>(h.size()));
    if (!f) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace tt
