// The decoder process: a short-lived program that reads one music file the
// player picked and writes its sound to a pipe. It runs with no descriptor of
// the game's but that pipe, bounded memory and CPU time and no core file. It
// ends itself when the game is gone (the pipe breaks, or it finds itself
// orphaned). Linux and other POSIX desktops only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tt::decoder_process {

struct Limits {
    std::uint64_t memoryBytes = std::uint64_t(1) << 30;  // address space
    int cpuSeconds = 600;  // a 70-minute song takes well under a minute
    int openFiles = 32;
};

struct Child {
    int pid = -1;
    int out = -1;  // the read end of its standard output
};

// Starts argv[0] (a full path). False and the reason when it cannot start.
bool Start(const std::vector<std::string>& argv, const Limits& limits, Child* child, std::string* error);
// Ends the child (when `kill`) and waits for it. Empty when it exited with
// code 0, else what happened ("crashed (signal 11: Segmentation fault)").
std::string Reap(Child& child, bool kill);

// The decoder program: $TT_MUSIC_DECODER, else the one beside the running
// program, else the one the build made.
std::filesystem::path Program();

}  // namespace tt::decoder_process
