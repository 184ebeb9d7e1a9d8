// The loader keeps the load it was asked for until a loading scene runs it,
// across scenes and so across tests too. A fixture that may ask for a load
// holds one of these: each test starts with none pending and leaves none.
#pragma once

#include "shell/loader.h"

namespace tt::test {

class PendingLoadScope {
public:
    PendingLoadScope() { Loader::onLoaderCallback = nullptr; }
    ~PendingLoadScope() { Loader::onLoaderCallback = nullptr; }
    PendingLoadScope(const PendingLoadScope&) = delete;
    PendingLoadScope& operator=(const PendingLoadScope&) = delete;
};

}  // namespace tt::test
