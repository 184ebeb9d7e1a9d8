// Taking the save file out of the game and putting one in, where the player
// has no save tool beside the game (the browser): a download and a file
// picked from the device.
#pragma once

#include <filesystem>
#include <string>

namespace tt::SaveTransfer {

// True where the game offers these itself (the settings page shows them).
bool Available();
// Offers `file` (a save with its log folded in) as a download named `name`.
bool Export(const std::filesystem::path& file, const std::string& name, std::string* error);
// Asks the player for a save file. A chosen SQLite file is put beside the
// save in `saveDir`, and the page starts again with it: the save it replaces
// is kept as save.db.replaced-<time>, and the file then meets the same checks
// as any save (a damaged or foreign one is set aside). Anything else is
// refused with a message and changes nothing.
void Import(const std::filesystem::path& saveDir);

}  // namespace tt::SaveTransfer
