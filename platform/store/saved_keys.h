// The saved keys read on both sides of the game's two lowest folders, which
// stand side by side (the shell and the cars): the balance the store's money
// ledger opens on, a car's ownership (the shell grants the starter car, the
// catalogue asks whether a car is owned) and the two settings the shell's
// menus write and a car reads. Every other key belongs to one side:
// shell/game_keys.h and cars/car_keys.h, which both include this one.
#pragma once

#include <string>

namespace tt::keys {

inline constexpr const char* kMoney = "Money";
// 1 when the car of catalogue name N is owned.
inline std::string CarBought(const std::string& N) { return N + "Buy"; }
inline constexpr const char* kMirror = "mirror";
inline constexpr const char* kDriftMode = "driftMode";

}  // namespace tt::keys
