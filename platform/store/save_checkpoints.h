// Folds the saved game's log into its file at every scene change, off the
// game thread. The program adds one to its engine next to the other systems.
#pragma once

#include "platform/core/engine.h"

namespace tt {

class SaveCheckpoints : public EngineSystem {
public:
    void OnSceneUnloaded() override;
};

}  // namespace tt
