// The random player on the real program: a few seeds in every playable scene
// for a bounded time must end with no invariant broken, and one seed gives one
// script, which replays the run to the same saved game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

constexpr int kFrames = 4800;  // 80 s of play a run

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The moves alone, without the head naming the file.
std::string Moves(const std::filesystem::path& script) {
    std::string all = ReadAll(script);
    std::size_t start = 0;
    while (all.compare(start, 1, "#") == 0) start = all.find('\n', start) + 1;
    return all.substr(start);
}

std::string Saved(const SaveDir& dir) {
    auto store = dir.Read();
    if (!store) return "no save";
    std::string out;
    for (const StoredValue& v : store->All())
        out += v.key + "=" + std::to_string(v.i) + "/" + std::to_string(v.f) + "/" + v.text + "\n";
    return out;
}

class MonkeyRun : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(MonkeyRun, BreaksNoInvariant) {
    const auto [scene, seed] = GetParam();
    SaveDir dir(std::string("monkey-") + scene + "-" + std::to_string(seed));
    const std::filesystem::path script = dir.path / "moves.txt";
    std::string out;
    int status = RunProgram("--headless --scene " + std::string(scene) + " --frames " + std::to_string(kFrames) +
                                " --save-dir " + dir.path.string() + " --monkey " + std::to_string(seed) +
                                " --monkey-script " + script.string(),
                            out);
    EXPECT_EQ(status, 0) << out << "\nmoves:\n" << ReadAll(script);
    EXPECT_NE(out.find("no invariant broken"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, MonkeyRun,
                         ::testing::Combine(::testing::Values("Menu", "Garage", "Tuning", "Game", "Drag", "Drift",
                                                              "TimeRace", "Parking"),
                                            ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

TEST(MonkeyReplay, OneSeedGivesOneScriptWhichReplaysTheRun) {
    SaveDir first("monkey-first"), second("monkey-second"), replay("monkey-replay");
    const std::string args = "--headless --scene Game --frames 3000 --monkey 5";
    std::string out;
    ASSERT_EQ(RunProgram(args + " --save-dir " + first.path.string() + " --monkey-script " +
                             (first.path / "moves.txt").string(), out), 0) << out;
    ASSERT_EQ(RunProgram(args + " --save-dir " + second.path.string() + " --monkey-script " +
                             (second.path / "moves.txt").string(), out), 0) << out;
    const std::string moves = Moves(first.path / "moves.txt");
    EXPECT_GT(moves.size(), 1000u);
    EXPECT_EQ(moves, Moves(second.path / "moves.txt"));

    ASSERT_EQ(RunProgram("--headless --scene Game --frames 3000 --seed 5 --save-dir " + replay.path.string() +
                             " --input " + (first.path / "moves.txt").string() + " --check", out), 0) << out;
    EXPECT_NE(out.find("no invariant broken"), std::string::npos) << out;
    EXPECT_EQ(Saved(replay), Saved(first));
}

}  // namespace
}  // namespace tt::test
