// The language list and a language file: "languages.json", then after
// "\n--\n" the text file it may name ("en.json"). Loading never crashes or
// throws; a refusal is one short line.
#include "shell/language_list.h"
#include "tools/fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = tt::fuzz::Parts(data, size, 2);
    auto dir = tt::fuzz::Scratch() / "languages";
    std::filesystem::remove_all(dir);
    tt::fuzz::Write(dir / "languages.json", parts[0]);
    if (parts.size() > 1) tt::fuzz::Write(dir / "en.json", parts[1]);
    tt::LanguageSet set;
    std::string error = tt::LoadLanguageSet(dir, set);
    // A refusal is one short line: it never dumps the document it refuses.
    tt::fuzz::Check(error.size() < 1000 && error.find('\n') == std::string::npos);
    return 0;
}
