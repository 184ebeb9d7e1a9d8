// Vectors, rotations and colours: the exact stored text, bit-exact round trips,
// defaults, and values that do not decode.
#include <cfloat>
#include <cmath>

#include <functional>
#include <vector>

#include "platform/store/stored_ranges.h"
#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

using Composite = StoreTest;

TEST_F(Composite, OneTwoThreeIsStoredAsTheBase64OfTheLittleEndianFloats) {
    // The 13 bytes are a zero type byte and three floats of four bytes each. Base64 takes three
    // bytes at a time, so one byte is left over and the text ends in "==".
    store->SetVector3("car0Pos", Vec3(1, 2, 3));
    // 00 | 00 00 80 3F | 00 00 00 40 | 00 00 40 40
    EXPECT_EQ(store->GetString("car0Pos"), "AAAAgD8AAABAAABAQA==");
    // Byte lengths 9, 13, 17, 17 make Base64 texts of 12, 20, 24, 24 characters.
    store->SetVector2("v2", Vec2(1, 2));
    // GLM's constructor takes w first, so this is the identity rotation. The stored order puts w
    // last, which is why the 1 is looked for at index 3 below.
    store->SetRotation("r", Quat(1, 0, 0, 0));
    store->SetColor("c", Color(1, 1, 1, 1));
    // Nine bytes are exactly three Base64 groups, so this text carries no padding.
    EXPECT_EQ(store->GetString("v2"), "AAAAgD8AAABA");
    EXPECT_EQ(store->GetString("r").size(), 24u);
    EXPECT_EQ(store->GetString("c").size(), 24u);
    float f[4];
    EXPECT_EQ(composite::Decode(store->GetString("r"), f, 4), 4);
    EXPECT_EQ(f[3], 1.0f) << "a rotation is stored x, y, z, w";
}

TEST_F(Composite, ValuesComeBackBitForBit) {
    // A negative zero, the smallest denormal and the largest finite float are the values that a
    // detour through decimal text or flushing to zero would most easily change.
    const Vec3 v(-0.0f, FLT_TRUE_MIN, FLT_MAX);
    const Vec2 v2(-1e-38f, 12345.678f);
    // Normalized first because GetRotation rescales a rotation that is slightly off unit length;
    // one that is already unit must come back with its bits untouched.
    const Quat q = glm::normalize(Quat(0.1f, 0.2f, -0.3f, 0.9f));
    const Color c(0.8f, 0.1f, 1.0f / 3, 0.5f);
    store->SetVector3("v", v);
    store->SetVector2("v2", v2);
    store->SetRotation("q", q);
    store->SetColor("c", c);
    Reopen();
    // The defaults differ from what was stored, so a read that fell back to them could not pass.
    Vec3 rv = store->GetVector3("v", Vec3(9));
    Vec2 rv2 = store->GetVector2("v2", Vec2(9));
    Quat rq = store->GetRotation("q", Quat(1, 0, 0, 0));
    Color rc = store->GetColor("c", Color());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bits(rv[i]), Bits(v[i])) << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Bits(rv2[i]), Bits(v2[i])) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Bits(rq[i]), Bits(q[i])) << i;
    EXPECT_EQ(rc, c);
    EXPECT_TRUE(logged.empty());
}

TEST_F(Composite, AnAbsentKeyReadsExactlyTheDefault) {
    const Vec3 d3(FLT_MAX, -0.0f, 7);
    const Quat dq(0.5f, 0.5f, 0.5f, 0.5f);
    const Color dc(0.5f, 0.5f, 0.5f, 1);
    // Compared as bits because == treats -0.0 and 0.0 as equal; the whole-vector check on the next
    // line would miss a lost sign.
    EXPECT_EQ(Bits(store->GetVector3("car5Pos", d3).y), Bits(-0.0f));
    EXPECT_EQ(store->GetVector3("car5Pos", d3), d3);
    EXPECT_EQ(store->GetVector2("ResDefault", Vec2(1280, 720)), Vec2(1280, 720));
    EXPECT_EQ(store->GetRotation("car5Rot", dq), dq);
    EXPECT_EQ(store->GetColor("car1SoundMat", dc), dc);
    EXPECT_TRUE(logged.empty()) << "an absent key is no fault";
}

TEST_F(Composite, ValuesThatDoNotDecodeReadTheDefaultWithOneLogLine) {
    const Vec3 d(4, 5, 6);
    // Each text breaks one rule of the format. In the unused-bits case the final B is 000001, and
    // with "==" its low four bits belong to no byte and must be zero. The last entry passes its
    // length explicitly, since the constructor would otherwise stop at the NUL and drop it; with
    // it the text has 8 characters, a multiple of four.
    const std::string bad[] = {
        "not base64!",              // characters outside the alphabet
        "AQAAgD8AAABAAABAQA==",     // type byte 1
        "AAAAgD8B",                 // 6 bytes: not 1 + 4k
        "",                         // nothing at all
        "AAAAgD8AAABAAABAQA",       // padding missing
        "AAAAgD8AAABAAABAQB==",     // unused bits set: not what an encoder writes
        "AAAA gD8AAABAAABAQA==",    // a space inside
        "AAAAgD8AAAB=AABAQA==",     // padding in the middle
        std::string("AAAAgD8\0", 8),
    };
    for (const std::string& text : bad) {
        // Cleared before the write, so the count of one covers SetString and the read together.
        logged.clear();
        store->SetString("k", text);
        EXPECT_EQ(store->GetVector3("k", d), d) << text;
        EXPECT_EQ(logged.size(), 1u) << text;
        // With no room for output, Decode still tells a malformed text (-1) from a valid one.
        EXPECT_EQ(composite::Decode(text, nullptr, 0), -1) << text;
    }
    logged.clear();
    // Replaces the text with a value of another type, which a composite read treats like a text
    // that does not decode: the default and one log line.
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetColor("k", Color(0.1f, 0.2f, 0.3f, 0.4f)), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(Composite, TooFewNumbersGiveTheNeutralValueAndExtraOnesAreIgnored) {
    store->SetVector2("two", Vec2(1, 2));
    const float one = 5;
    store->SetString("one", composite::Encode(&one, 1));
    // The defaults passed here differ from the neutral values, so the two outcomes cannot be
    // confused. The result is not a partial fill either: two stored numbers give (0, 0, 0), not
    // (1, 2, 0).
    EXPECT_EQ(store->GetVector3("two", Vec3(7)), Vec3(0));
    EXPECT_EQ(store->GetVector2("one", Vec2(7)), Vec2(0));
    EXPECT_EQ(store->GetRotation("two", Quat(0.5f, 0.5f, 0.5f, 0.5f)), Quat(1, 0, 0, 0));
    EXPECT_EQ(store->GetColor("two", Color(0.5f, 0.5f, 0.5f, 0.5f)), Color(0, 0, 0, 1));
    store->SetColor("colour", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(store->GetVector3("colour", Vec3(7)), Vec3(0.1f, 0.2f, 0.3f));
}

// Written by another tool or a damaged save: a place or a rotation the game
// could never have stored reads as the default, and is said once.
TEST_F(Composite, NumbersThatAreNotFiniteOrARotationThatIsNotOneReadTheDefault) {
    const Vec3 d3(4, 5, 6);
    // Not the identity, so reading the default can be told from reading the neutral rotation.
    const Quat dq = Euler(0, 90, 0);
    const float nan = std::nanf(""), inf = INFINITY;
    // The huge rotation has only finite components, but its squared length is 2e60, beyond the
    // largest float of about 3.4e38, so a check of the components alone would let it through.
    struct Case {
        const char* what;
        std::vector<float> stored;
        bool vector;  // read as a vector3, else as a rotation
    } cases[] = {{"NaN place", {nan, 0, 0}, true},
                 {"infinite place", {0, -inf, 0}, true},
                 {"zero rotation", {0, 0, 0, 0}, false},
                 {"NaN rotation", {nan, nan, nan, nan}, false},
                 {"huge rotation", {0, 1e30f, 0, 1e30f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        // Encoded directly, so the bad numbers reach the store whatever the typed setters do with
        // them.
        store->SetString("k", composite::Encode(c.stored.data(), static_cast<int>(c.stored.size())));
        if (c.vector) EXPECT_EQ(store->GetVector3("k", d3), d3);
        else EXPECT_EQ(store->GetRotation("k", dq), dq);
        EXPECT_EQ(logged.size(), 1u);
    }
    // A rotation a little off unit length (another tool's rounding) is kept, made unit.
    const float slightlyLong[4] = {0, 0.7072f * 1.01f, 0, 0.7072f * 1.01f};
    // The length is about 1.01. Read back unscaled, y would be about 0.714, which is 0.007 from
    // the expected 0.7071 and outside the tolerance of 0.001.
    store->SetString("k", composite::Encode(slightlyLong, 4));
    // The identity default also has length 1, so only the check of y shows that the stored
    // rotation was used.
    Quat q = store->GetRotation("k", Quat(1, 0, 0, 0));
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-3f);
}

TEST_F(Composite, AStoredFloatOutsideItsRangeReadsTheStockValueWithAWarning) {
    // Every row works on the key "f" and replaces what the row before left there. The range is 0
    // to 10 with its top included, and the stock value is 7. The int 3 lies inside the range but
    // still reads 7, because its stored type is not a float.
    struct Case {
        const char* what;
        std::function<void()> store;
        float read;
        bool warned;
    } cases[] = {{"absent", [&] { store->DeleteKey("f"); }, 7, false},
                 {"inside", [&] { store->SetFloat("f", 2.5f); }, 2.5f, false},
                 {"at the top", [&] { store->SetFloat("f", 10); }, 10, false},
                 {"NaN", [&] { store->SetFloat("f", std::nanf("")); }, 7, true},
                 {"infinite", [&] { store->SetFloat("f", INFINITY); }, 7, true},
                 {"far above", [&] { store->SetFloat("f", 1e30f); }, 7, true},
                 {"below", [&] { store->SetFloat("f", -0.5f); }, 7, true},
                 {"an int", [&] { store->SetInt("f", 3); }, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        // This calls the row's own function; inside those lambdas, store is the fixture's save
        // store.
        c.store();
        EXPECT_EQ(GetFloatIn(*store, "f", {0, 10}, 7), c.read);
        EXPECT_EQ(logged.size(), c.warned ? 1u : 0u);
    }
}

TEST(CompositeCodec, DecodeFillsAtMostMaxAndCountSeesThemAll) {
    const float in[5] = {1, -2, 3.5f, -0.0f, 1e30f};
    std::string text = composite::Encode(in, 5);
    EXPECT_EQ(composite::Count(text), 5);
    float out[5] = {9, 9, 9, 9, 9};
    // The result is how many numbers were written, not how many the text holds: 2 here, although
    // Count gives 5.
    EXPECT_EQ(composite::Decode(text, out, 2), 2);
    EXPECT_EQ(out[1], -2);
    EXPECT_EQ(out[2], 9) << "nothing past max is written";
    EXPECT_EQ(composite::Decode(text, out, 5), 5);
    EXPECT_EQ(Bits(out[3]), Bits(-0.0f));
    // No numbers leaves just the zero type byte, which is still a valid text and counts 0, unlike
    // a malformed one, for which Decode returns -1.
    EXPECT_EQ(composite::Encode(nullptr, 0), "AA==");
    EXPECT_EQ(composite::Count("AA=="), 0);
}

}  // namespace
}  // namespace tt::testing
