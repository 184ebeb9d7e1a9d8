// A store in a fresh folder, reopened on demand, with the log lines captured.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "tests/platform/store/run_program.h"

namespace tt::testing {

// Comparing bits tells -0.0f from 0.0f and lets a NaN equal itself, which == does not.
inline std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = Log::SetSink([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
        Reopen();
    }
    void TearDown() override {
        // The store goes first, while its log lines can still be captured; the sink holds this
        // fixture's address and must be replaced before the fixture dies.
        store.reset();
        Log::SetSink(std::move(previousSink_));
    }
    void Reopen() {
        // Closes the old store before the same folder is opened again.
        store.reset();
        std::string error, notice;
        store = SaveStore::Open(dir.path(), &error, &notice);
        ASSERT_TRUE(store) << error;
        ASSERT_EQ(notice, "");
    }

    TempDir dir{"values"};
    std::unique_ptr<SaveStore> store;
    std::vector<std::string> logged;

private:
    Log::Sink previousSink_;
};

}  // namespace tt::testing
