// A headless engine with a fresh saved state in a temporary folder, the
// shipped languages and a silent audio system; the static slots of the shell
// start empty in every test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/store/save_store.h"
#include "shell/anim_panel.h"
#include "shell/language_list.h"
#include "shell/money.h"
#include "shell/price.h"
#include "shell/translator.h"

namespace tt::testing {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (GameLanguages().texts.empty()) {
            ASSERT_EQ(LoadGameLanguages(), "");
        }
        dir_ = std::filesystem::temp_directory_path() /
               ("tt_shell_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::string error;
        store_ = SaveStore::Open(dir_, &error);
        ASSERT_TRUE(store_) << error;
        SaveStore::SetCurrent(store_.get());
        engine_ = std::make_unique<Engine>();
        audio_ = std::make_unique<AudioSystem>(*engine_);
    }
    void TearDown() override {
        audio_.reset();
        engine_.reset();
        SaveStore::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
        EXPECT_EQ(Translator::instance, nullptr);
        EXPECT_EQ(Money::instance, nullptr);
        EXPECT_EQ(Price::instance, nullptr);
        EXPECT_EQ(AnimPanel::CanvasMusic, nullptr);
    }
    // Runs frames of dt seconds for about `seconds`.
    void Run(float seconds, float dt = 0.1f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) engine_->Frame(dt);
    }
    Translator& AddTranslator() { return engine_->CreateObject("Translator").AddComponent<Translator>(); }
    SaveStore& store() { return *store_; }
    Engine& engine() { return *engine_; }
    AudioSystem& audio() { return *audio_; }

    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace tt::testing
