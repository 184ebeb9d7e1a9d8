// Fuzzes the composite decoder and the store's vector, rotation and colour
// getters with arbitrary stored texts. Checks, beyond not crashing: a text
// either decodes or not consistently, what decodes encodes back to itself, and
// the getters return the caller's default exactly when the text is bad.
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/save_store.h"

namespace {

// One store serves the whole run, and each input overwrites the same key in it.
std::unique_ptr<tt::SaveStore> gStore;
std::filesystem::path gDir;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Compares bits, so a NaN matches itself and 0 differs from -0; the == operator has both the other
// way round.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// A bad text must give the default. A good text with too few numbers gives a fixed fallback
// instead, and numbers beyond the type's size are ignored: three numbers fill v3 but leave q at
// (1, 0, 0, 0).
void CheckGetters(std::string_view text, int count, const std::vector<float>& all) {
    gStore->SetString("k", text);
    // These defaults differ from the fallbacks tested below, so the two cases can be told apart.
    const tt::Vec2 d2(7, 8);
    const tt::Vec3 d3(1, 2, 3);
    const tt::Quat dq(0.5f, 0.5f, 0.5f, 0.5f);
    const tt::Color dc(0.1f, 0.2f, 0.3f, 0.4f);
    tt::Vec2 v2 = gStore->GetVector2("k", d2);
    tt::Vec3 v3 = gStore->GetVector3("k", d3);
    tt::Quat q = gStore->GetRotation("k", dq);
    tt::Color c = gStore->GetColor("k", dc);
    if (count < 0) {
        Check(v2 == d2 && v3 == d3 && q == dq && c == dc);
        return;
    }
    if (count >= 2) Check(SameBits(v2.x, all[0]) && SameBits(v2.y, all[1]));
    if (count >= 3) Check(SameBits(v3.x, all[0]) && SameBits(v3.z, all[2]));
    if (count >= 4) Check(SameBits(q.x, all[0]) && SameBits(q.w, all[3]) && SameBits(c.a, all[3]));
    if (count < 3) Check(v3 == tt::Vec3(0));
    if (count < 4) Check(q == tt::Quat(1, 0, 0, 0) && c == tt::Color(0, 0, 0, 1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tt::Log::SetSink([](tt::Log::Level, std::string_view) {});
    // mkdtemp writes the real name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/tt_fuzz_XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    gDir = tmpl;
    std::string error;
    gStore = tt::SaveStore::Open(gDir, &error);
    if (!gStore) return 1;
    // The store has to close before its folder is deleted. atexit takes a plain function, so the
    // lambda captures nothing and works on the globals.
    atexit([] {
        gStore.reset();
        std::error_code ec;
        std::filesystem::remove_all(gDir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Room for four numbers, while the text may hold more: six numbers must give got = 4 and count
    // = 6.
    float some[4];
    int got = tt::composite::Decode(text, some, 4);
    int count = tt::composite::Count(text);
    Check((got < 0) == (count < 0));
    std::vector<float> all;
    if (count >= 0) {
        Check(got == (count < 4 ? count : 4));
        all.resize(static_cast<std::size_t>(count));
        Check(tt::composite::Decode(text, all.data(), count) == count);
        for (int i = 0; i < got; ++i) Check(SameBits(some[i], all[static_cast<std::size_t>(i)]));
        // Getting the same text back means that a list of numbers has just one valid spelling.
        Check(tt::composite::Encode(all.data(), count) == text);
    }
    // The raw bytes as floats must survive an encode and decode untouched.
    std::vector<float> floats(size / 4);
    // Ten bytes make two floats, and the last two bytes are left out.
    if (!floats.empty()) std::memcpy(floats.data(), data, floats.size() * 4);
    std::string encoded = tt::composite::Encode(floats.data(), static_cast<int>(floats.size()));
    // The spare slot lets one value too many show up in the returned count.
    std::vector<float> back(floats.size() + 1);
    Check(tt::composite::Decode(encoded, back.data(), static_cast<int>(back.size())) == static_cast<int>(floats.size()));
    for (std::size_t i = 0; i < floats.size(); ++i) Check(SameBits(floats[i], back[i]));
    CheckGetters(text, count, all);
    return 0;
}
