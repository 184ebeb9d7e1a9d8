// Which save a database is, and how far it has come: one row in the table
// save_identity holding a random id made when the save was created and a
// generation that every change of the game adds one to. SQLite keeps the log
// of recent changes (save.db-wal) beside the file without tying the two
// together, so a log copied from another save, or left behind when an older
// save.db was put back over a killed session's, would be replayed into the
// wrong file. The id and generation read from the file alone and through
// its log tell whether the log continues this very file.
#pragma once

#include <filesystem>
#include <string>

namespace tt::store {

constexpr const char* kIdentityTable = "save_identity";
// Added to every change the store makes, inside its transaction.
constexpr const char* kBumpGeneration = "UPDATE save_identity SET generation = generation + 1";

enum class LogFit {
    Belongs,   // no log, a log that holds nothing, or one that continues the file
    NotOurs,   // the log does not belong to the file: it must be set aside
    Unknown,   // it could not be told (an old save without an id); replayed as before
};

// Looks at DIR/save.db and its log through copies in a scratch folder, so
// nothing beside the save changes. `why` says, for the player, why a log
// does not belong.
LogFit CheckLogFits(const std::filesystem::path& file, std::string* why);

}  // namespace tt::store
