// The command line: arguments are the input cut at zero bytes. Parsing never
// crashes; a refusal always says why.
#include "app/options.h"
#include "tools/fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"torquetown"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);
    tt::Options options;
    std::string error;
    if (!tt::ParseOptions(args, options, error)) tt::fuzz::Check(!error.empty());
    std::vector<tt::WindowResize> resizes;
    error.clear();
    if (!tt::ParseWindowResizes(current, resizes, error)) tt::fuzz::Check(!error.empty());
    return 0;
}
