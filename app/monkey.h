// The random player (--monkey SEED): plays any scene with random moves
// (monkey_moves.h), writes them as an --input script that replays the run, and
// checks the invariants of monkey_checks.h after every frame, stopping at the
// first break. With --check alone it only checks, for a replayed script.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/monkey_checks.h"
#include "app/monkey_moves.h"
#include "platform/core/engine.h"

namespace tt {

class InputScriptPlayer;
class SaveStore;

struct MonkeySettings {
    std::optional<std::uint32_t> seed;  // none: check only
    std::string scriptPath;             // where the moves go as a script; empty: nowhere
    std::string replayLine;             // the command line that replays the run, for the script's head
};

class Monkey : public EngineSystem {
public:
    static constexpr int kBrokenStatus = 3;

    // Sets what a random run must not reach outside the program (links, the
    // file chooser) and what must not differ between two runs (video fill).
    static void PrepareEnvironment();

    Monkey(Engine& engine, const SaveStore& store, MonkeySettings settings);
    // Who plays the moves: a script player added to the engine after this,
    // so that a move is played in the frame it is chosen.
    void PlayThrough(InputScriptPlayer* player) { player_ = player; }
    ~Monkey() override;
    void OnFrameStart() override;
    // Checks the last frame of the run and prints how it went; the exit status.
    int Finish();
    bool broken() const { return broken_.has_value(); }

private:
    void Play(std::uint64_t frame);
    bool CheckFrame(std::uint64_t frame);

    Engine& engine_;
    MonkeySettings settings_;
    InputScriptPlayer* player_ = nullptr;
    InvariantChecks checks_;
    std::optional<MonkeyMoves> moves_;
    std::FILE* script_ = nullptr;
    std::optional<InvariantBreak> broken_;
    std::uint64_t brokenFrame_ = 0, moveCount_ = 0;
    std::string lastScene_;
    std::vector<std::pair<std::string, std::uint64_t>> scenes_;  // frames in each, in the order first seen
};

}  // namespace tt
