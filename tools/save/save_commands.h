// The save tool's commands over an open store. Each returns the exit status:
// 0 done, 2 for a missing key, a wrong type, a malformed file or bad usage,
// 1 when a file cannot be read or written.
#pragma once

#include <string>
#include <vector>

#include "platform/store/save_store.h"

namespace tt::savetool {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

int List(SaveStore& store);
int Get(SaveStore& store, const std::string& key);
int Set(SaveStore& store, const std::string& key, const std::string& type, const std::vector<std::string>& values);
int Delete(SaveStore& store, const std::string& key);
int Export(SaveStore& store, const std::string& file);
int Import(SaveStore& store, const std::string& file);

}  // namespace tt::savetool
