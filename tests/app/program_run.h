// Runs the real program for the end-to-end tests and opens its saved game.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/save_store.h"

namespace tt::test {

// The program's exit status (-1 when it did not exit), with its output.
inline int RunProgram(const std::string& args, std::string& output) {
    std::string cmd = std::string(TT_PROGRAM) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) output += buf.data();
    int st = ::pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// A fresh save folder for one test, removed again when it ends.
struct SaveDir {
    std::filesystem::path path;
    explicit SaveDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("tt-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~SaveDir() { std::filesystem::remove_all(path); }
    // The saved game, for writing the state a run starts from (close it before the run).
    std::unique_ptr<SaveStore> Open() const {
        std::string error;
        return SaveStore::Open(path, &error);
    }
    std::unique_ptr<SaveStore> Read() const {
        std::string error;
        return SaveStore::OpenToRead(path, &error);
    }
};

}  // namespace tt::test
