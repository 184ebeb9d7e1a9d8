// Starting helper programs without a shell: an argument vector goes straight
// to exec, so nothing in a path or a link can become a command.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace tt::process {

// The full path of a program found in PATH (or the name itself when it holds
// a '/' and is executable); empty when there is none.
std::string FindProgram(const std::string& name);

struct Result {
    bool started = false;
    int exitCode = -1;
    std::string output;  // what it wrote on stdout
    std::string error;   // why it could not start
};

// Runs argv[0] (a full path) with its arguments, waits and collects stdout.
// `child`, when given, holds the process id while it runs (so it can be ended).
Result Run(const std::vector<std::string>& argv, std::atomic<int>* child = nullptr);

// Starts a program and does not wait for it (double fork: no zombie left).
bool Launch(const std::vector<std::string>& argv, std::string* error);

}  // namespace tt::process
