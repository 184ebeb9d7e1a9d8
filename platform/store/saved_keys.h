// The one saved key the store itself reads: the balance, which the money
// ledger opens on. Every other key belongs to the game (shell/game_keys.h,
// which includes this one).
#pragma once

namespace tt::keys {

inline constexpr const char* kMoney = "Money";

}  // namespace tt::keys
