/*
 * Hands a save file to the browser and takes one back through JavaScript helpers in an Emscripten
 * build; elsewhere the same functions only point to the save tool, in an error text or a log line.
 */
#include "platform/device/save_transfer.h"

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// clang-format off
EM_JS(int, tt_offer_download, (const char* path, const char* name), {
    try {
        var data = FS.readFile(UTF8ToString(path));
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([data], { type: 'application/vnd.sqlite3' }));
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The click only starts the download, so the object URL has to outlive this call; it is
        // released after a minute to free the blob.
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
        // 1 means the link was clicked, not that a file was stored; an exception such as a failed
        // read gives 0, which Export turns into its error.
        return 1;
    } catch (e) {
        console.error('save export: ' + e);
        return 0;
    }
});
EM_JS(void, tt_pick_save, (const char* dir), {
    if (Module.pickSaveToImport) Module.pickSaveToImport(UTF8ToString(dir));
});
// clang-format on
}  // namespace
#endif

namespace tt::SaveTransfer {

#ifdef __EMSCRIPTEN__
bool Available() { return true; }

bool Export(const std::filesystem::path& file, const std::string& name, std::string* error) {
    if (tt_offer_download(file.c_str(), name.c_str())) return true;
    if (error) *error = "the browser did not take the download of " + file.string();
    return false;
}

void Import(const std::filesystem::path& saveDir) { tt_pick_save(saveDir.c_str()); }
#else
bool Available() { return false; }

bool Export(const std::filesystem::path& file, const std::string&, std::string* error) {
    if (error) *error = "on the desktop the save tool exports " + file.string() + " (torquetown-save export)";
    return false;
}

void Import(const std::filesystem::path&) {
    Log::Warn("save import: on the desktop the save tool imports a save (torquetown-save import)");
}
#endif

}  // namespace tt::SaveTransfer
