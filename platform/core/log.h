// Plain log lines on stderr; tests may install a sink to read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tt::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);
inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warn(std::string_view line) { Write(Level::Warning, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

// Replaces the output (empty function: back to stderr). Returns the previous sink.
using Sink = std::function<void(Level, std::string_view)>;
Sink SetSink(Sink sink);
// Silences Info lines on stderr (the headless test runs set this).
void SetQuiet(bool quiet);

}  // namespace tt::Log
