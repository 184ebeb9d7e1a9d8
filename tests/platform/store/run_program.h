// Running the built programs from a test: the save tool and the durability writer.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tt::testing {

struct Finished {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out, err;
};

// Runs `program` with `args` (standard input from `input`) and waits for it.
Finished RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input = "");

// A started program whose standard output is read through a pipe.
struct Started {
    pid_t pid = -1;
    int out = -1;
};
Started StartProgram(const std::string& program, const std::vector<std::string>& args);

// A fresh, empty folder for one test, removed at the end.
class TempDir {
public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tt::testing
