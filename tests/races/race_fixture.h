// A save store in a temporary folder, an engine to step and the log kept
// for the race tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/save_store.h"

namespace tt::test {

// Gives each test an empty save store made current for the code under test, and collects log lines
// for Logged to search. A derived fixture that overrides SetUp must call this one first, and its
// TearDown must call this one last, because the store exists only between the two.
class RaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("tt_races_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::string error;
        store_ = SaveStore::Open(dir_, &error);
        ASSERT_TRUE(store_) << error;
        SaveStore::SetCurrent(store_.get());
        oldSink_ = Log::SetSink([this](Log::Level, std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it must go before the fixture is destroyed.
        Log::SetSink(oldSink_);
        // The current pointer is cleared before the store it points to is freed.
        SaveStore::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine_.Frame(dt);
    }
    bool Logged(const std::string& piece) const {
        for (const std::string& l : log_)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
    SaveStore& store() { return *store_; }

    Engine engine_;
    std::vector<std::string> log_;
    Log::Sink oldSink_;
    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
};

}  // namespace tt::test
