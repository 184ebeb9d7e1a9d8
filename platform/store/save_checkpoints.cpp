/*
 * Asks the current store, if one is set, for a background checkpoint.
 */
#include "platform/store/save_checkpoints.h"

#include "platform/store/save_store.h"

namespace tt {

void SaveCheckpoints::OnSceneUnloaded() {
    if (SaveStore::HasCurrent()) SaveStore::Current().Checkpoint();
}

}  // namespace tt
