// The random player's hands: each frame, from its own seeded generator, it
// may tap a shown control by name, press or hold a key or a gamepad button,
// hold a stick or a trigger, drag a finger or turn the wheel. Moves come out
// as lines of an --input script, so the same script replays the same run.
// A move that was followed by the scene ending (an exit button, Escape in a
// race) is made ten times less often in that scene from then on, so that a
// run spends its time playing the scene rather than leaving it.
#pragma once

#include <cstdint>
#include <random>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tt {

class Engine;

// The names a script's "tap" can press now: shown, interactable controls on
// top at their middle. "Quit" ends the program and is left out.
std::vector<std::string> TapTargets(Engine& engine);

class MonkeyMoves {
public:
    explicit MonkeyMoves(std::uint32_t seed) : rng_(seed) {}
    // This frame's script events, without the time: releases that are due,
    // then at most one new move.
    std::vector<std::string> Next(std::uint64_t frame, Engine& engine);
    // The scene `left` ended after `frame`: its last moves are what leave it.
    void SceneLeft(const std::string& left, std::uint64_t frame);

private:
    struct Release {
        std::uint64_t frame;
        std::string line;
        std::string held;  // what it lets go
    };
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(rng_() % n); }
    std::string Pick(const std::vector<std::string>& from) { return from[Below(static_cast<std::uint32_t>(from.size()))]; }
    // One of `from` as the move prefix + it, seldom one known to leave the scene.
    std::string Choose(const std::vector<std::string>& from, const std::string& prefix);
    void Add(std::vector<std::string>& out, std::uint64_t frame, std::string move);
    float Value(float lo, float hi);  // in steps of 0.01
    std::string Point();              // a random point of the 1920x1080 screen
    void Hold(std::vector<std::string>& out, std::uint64_t frame, const std::string& what, const std::string& down,
              const std::string& up, std::uint32_t frames);
    void Drag(std::vector<std::string>& out);  // the finger of a drag moves on, or lifts
    void NewMove(std::vector<std::string>& out, std::uint64_t frame, Engine& engine);

    std::mt19937 rng_;
    std::string scene_;
    std::vector<std::pair<std::uint64_t, std::string>> recent_;  // the last frames' moves
    std::map<std::string, std::set<std::string>> leavers_;       // by scene
    std::vector<Release> releases_;
    std::set<std::string> held_;
    std::uint64_t lastTap_ = ~std::uint64_t{0} - 1;
    int dragFramesLeft_ = 0;
    float dragX_ = 0, dragY_ = 0;
};

}  // namespace tt
