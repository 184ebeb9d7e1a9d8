// Turns a local music file into a playable clip. The file's ending decides the
// format kind (in any letter case, but ".MP3" is not ".mp3"); loading runs as
// a timer routine of the component that asks, starting the clip's decoding on
// a worker thread so the frame goes on, then calls exactly one of the two
// callbacks. The clip streams: see AudioClip::OpenMusic.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/routine.h"

namespace tt {

enum class AudioKind { Unknown, MPEG, WAV, OGGVORBIS, AIFF, XM, IT, S3M, XMA };

// From the last dot of the file name on, dot included; empty when none.
std::string FileEnding(std::string_view path);
// The file name without folders and ending.
std::string FileStem(std::string_view path);
AudioKind AudioKindForEnding(std::string_view ending);
const char* AudioKindName(AudioKind kind);

using ClipLoaded = std::function<void(AudioClipPtr clip)>;
using ClipFailed = std::function<void(const std::string& reason)>;

// url: "file://" + an absolute path. Start it with StartRoutine; the
// callbacks run on the main thread, from within the routine.
Routine LoadClip(std::string url, AudioKind kind, ClipLoaded onLoaded, ClipFailed onFailed);

}  // namespace tt
