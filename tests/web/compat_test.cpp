// The browser build's stand-ins for the C++ library (platform/web/compat)
// must answer as the desktop's library does: this program prints what they
// give for a table of cases, and the test compares its output built for the
// desktop and built for the browser (run by node).
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

const char* Error(std::errc e) {
    return e == std::errc() ? "ok" : e == std::errc::invalid_argument ? "invalid" :
           e == std::errc::result_out_of_range ? "range" : "other";
}

template <class T>
void Read(const char* text) {
    T value = -7;
    auto [ptr, ec] = std::from_chars(text, text + std::strlen(text), value);
    std::printf("read %-12s '%s': %s, used %d, value %.17g\n", sizeof(T) == 4 ? "float" : "double", text, Error(ec),
                static_cast<int>(ptr - text), static_cast<double>(value));
}

template <class T>
void Write(T value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::printf("write %-11s %.17g: %s '%.*s'\n", sizeof(T) == 4 ? "float" : "double", static_cast<double>(value),
                Error(ec), static_cast<int>(ptr - buf), buf);
}

}  // namespace

int main() {
    for (const char* t : {"1.5", "-0.25", "3", "1e3", "2.5e-3x", " 1", "+1", "0x1A", "-", "", ".5", "5.",
                          "1e40", "1e-50", "inf", "-infinity", "nan", "abc", "12.5kg", "0.1"}) {
        Read<float>(t);
        Read<double>(t);
    }
    for (float f : {0.1f, 1.5f, 100.0f, 123456.0f, 1e20f, 1e-5f, 3.4028235e38f, 0.3f, 2.0f / 3, -42.125f, 1e7f})
        Write(f);
    for (double d : {0.1, 1.5, 100.0, 1e21, 1e-7, 2.0 / 3, -1234.5678, 5e-324, 1e100})
        Write(d);
    std::printf("bits %08x %016llx\n", std::bit_cast<std::uint32_t>(1.5f),
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(-2.0)));
    return 0;
}
