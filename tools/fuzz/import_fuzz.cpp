// The save tool's import: any text is either refused with a message or gives
// values that export and import again to the same values.
#include "tools/fuzz/fuzz_util.h"
#include "tools/save/save_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto values = tt::savetool::ImportJson(text, &error);
    if (!values) {
        tt::fuzz::Check(!error.empty());
        return 0;
    }
    std::string again = tt::savetool::ExportJson(*values);
    auto round = tt::savetool::ImportJson(again, &error);
    tt::fuzz::Check(round.has_value() && round->size() == values->size());
    tt::fuzz::Check(tt::savetool::ExportJson(*round) == again);
    return 0;
}
