/*
 * Tells music formats apart by file ending and loads one file as a coroutine. LoadClip checks the
 * address and the format first, so those failures reach the callback without a wait. It then
 * leaves the opening to a worker thread and looks at the future once a frame.
 */
#include "platform/device/clip_loader.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>

#include "platform/core/log.h"

namespace tt {

std::string FileEnding(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Looking only behind the last slash keeps dots in folder names out: "/a.b/song" has no
    // ending, "/a/x.y.ogg" gives ".ogg".
    std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string FileStem(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

AudioKind AudioKindForEnding(std::string_view ending) {
    // Cameras, recorders and old players write ".WAV" and ".OGG": any letter
    // case is the same ending, except that an MP3 is taken as ".mp3" only.
    if (ending == ".mp3") return AudioKind::MPEG;
    // ".MP3" misses the exact test above, is lowered to ".mp3" here and matches nothing below, so
    // it comes out as Unknown.
    std::string e(ending);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (e == ".wav") return AudioKind::WAV;
    if (e == ".ogg" || e == ".oga" || e == ".mogg") return AudioKind::OGGVORBIS;
    if (e == ".aiff") return AudioKind::AIFF;
    if (e == ".xm") return AudioKind::XM;
    if (e == ".it") return AudioKind::IT;
    if (e == ".s3m") return AudioKind::S3M;
    if (e == ".xma") return AudioKind::XMA;
    return AudioKind::Unknown;
}

const char* AudioKindName(AudioKind kind) {
    switch (kind) {
        case AudioKind::MPEG: return "MPEG";
        case AudioKind::WAV: return "WAV";
        case AudioKind::OGGVORBIS: return "OGGVORBIS";
        case AudioKind::AIFF: return "AIFF";
        case AudioKind::XM: return "XM";
        case AudioKind::IT: return "IT";
        case AudioKind::S3M: return "S3M";
        case AudioKind::XMA: return "XMA";
        case AudioKind::Unknown: break;
    }
    return "unknown";
}

Routine LoadClip(std::string url, AudioKind kind, ClipLoaded onLoaded, ClipFailed onFailed) {
    // The captured references stay valid across the waits, since a coroutine's parameters and
    // locals live in its frame.
    auto fail = [&](const std::string& why) {
        Log::Warn("clip loader: " + why);
        if (onFailed) onFailed(why);
    };
    const std::string scheme = "file://";
    if (!url.starts_with(scheme)) {
        fail(url + ": only local file:// addresses are loaded");
        co_return;
    }
    std::string path = url.substr(scheme.size());
    if (kind == AudioKind::Unknown || AudioKindForEnding(FileEnding(path)) == AudioKind::Unknown) {
        fail(path + ": the ending \"" + FileEnding(path) + "\" is not a supported music format");
        co_return;
    }
    if (kind == AudioKind::XMA) {
        fail(path + ": XMA audio cannot be decoded on this device");
        co_return;
    }
    // Starting the decoder and waiting for its first sound takes a moment:
    // do it off the main thread and look once a frame whether it is done.
    auto job = std::async(std::launch::async, [path] {
        // Works on its own copy of path. If the routine is destroyed while waiting, the std::async
        // future's destructor blocks until this is done.
        std::string error;
        AudioClipPtr clip = AudioClip::OpenMusic(path, &error);
        return std::make_pair(clip, error);
    });
    while (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
    // Ready by now, so get() does not block; an exception from the worker would be thrown again
    // here and end the program through the promise.
    auto [clip, error] = job.get();
    if (!clip) {
        fail(error);
        co_return;
    }
    if (onLoaded) onLoaded(clip);
}

}  // namespace tt
