// Integers, floats and texts: bit-exact round trips across a reopen, defaults,
// and the one-type-per-key rule.
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <algorithm>
#include <cmath>

#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

using Values = StoreTest;

// Gives keys such as "f3" for ('f', 3). The letter keeps the float, int and text tables apart;
// with bare numbers, index 3 of one table would overwrite index 3 of another.
std::string Name(char kind, std::size_t i) { return std::string(1, kind).append(std::to_string(i)); }

// The subnormals (FLT_TRUE_MIN, 1e-40f) would show a flush to zero. 16777217 is 2^24 + 1, which a
// float cannot hold, so the table really contains 16777216.
const float kEdgeFloats[] = {0.0f,  -0.0f,    FLT_MIN,   -FLT_MIN,  FLT_MAX,      -FLT_MAX,  FLT_TRUE_MIN,
                             1e-40f, INFINITY, -INFINITY, 1.0f / 3, -1234.5678f, 16777217.0f};
const int kEdgeInts[] = {0, 1, -1, INT_MIN, INT_MAX, 10000, -10000};
// The explicit length 10 (3 + 1 + 6) keeps the zero byte and what follows; without it the string
// would end at "nul".
const std::string kTexts[] = {"", "plain", "ünïcödé 車 🚗", std::string("nul\0inside", 10),
                              "'); DROP TABLE prefs; --", std::string(100000, 'x'), "\xff\xfe not UTF-8"};
const std::string kKeys[] = {"", "Money", "car0Pos", "key with spaces", "'quoted\"", "ключ", "new\nline",
                             std::string("nul\0key", 7), "%_*?"};

TEST_F(Values, EveryValueComesBackBitForBitAfterAReopen) {
    for (std::size_t i = 0; i < std::size(kEdgeFloats); ++i) store->SetFloat(Name('f', i), kEdgeFloats[i]);
    // A quiet NaN with extra payload bits. NaN never equals itself, so only a comparison of bits
    // can tell whether it came back unchanged.
    store->SetFloat("nan", std::bit_cast<float>(0x7FC00123u));
    for (std::size_t i = 0; i < std::size(kEdgeInts); ++i) store->SetInt(Name('i', i), kEdgeInts[i]);
    for (std::size_t i = 0; i < std::size(kTexts); ++i) store->SetString(Name('t', i), kTexts[i]);
    for (const std::string& key : kKeys) store->SetString(key, std::string("value of ").append(key));
    Reopen();
    // The default 99 is not in the table, so a lost key cannot pass as a stored value. Bits also
    // tells -0.0f from 0.0f, which compare equal.
    for (std::size_t i = 0; i < std::size(kEdgeFloats); ++i)
        EXPECT_EQ(Bits(store->GetFloat(Name('f', i), 99)), Bits(kEdgeFloats[i])) << i;
    EXPECT_EQ(Bits(store->GetFloat("nan")), 0x7FC00123u);
    for (std::size_t i = 0; i < std::size(kEdgeInts); ++i)
        EXPECT_EQ(store->GetInt(Name('i', i), 99), kEdgeInts[i]) << i;
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        EXPECT_EQ(store->GetString(Name('t', i), "absent"), kTexts[i]) << i;
    for (const std::string& key : kKeys) EXPECT_EQ(store->GetString(key), std::string("value of ").append(key));
    // Keys are matched exactly: no prefix, pattern or case folding.
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_FALSE(store->HasKey("%"));
    // A stored key begins with these three letters and then a zero byte; it would be found here if
    // keys were cut at that byte.
    EXPECT_FALSE(store->HasKey("nul"));
    // 13 floats, the NaN, 7 ints, 7 texts and 9 keys make 37 entries; a merged or stray key
    // changes the sum.
    EXPECT_EQ(store->All().size(), std::size(kEdgeFloats) + 1 + std::size(kEdgeInts) + std::size(kTexts) +
                                       std::size(kKeys));
}

TEST_F(Values, AbsentKeysReadTheDefaultAndDeletesStick) {
    EXPECT_EQ(store->GetInt("Money"), 0);
    EXPECT_EQ(store->GetInt("Money", 10000), 10000);
    EXPECT_EQ(Bits(store->GetFloat("Sensibility")), Bits(0.0f));
    EXPECT_EQ(store->GetFloat("Sensibility", 4), 4);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    EXPECT_FALSE(store->Get("Money"));

    store->SetInt("Money", 500);
    store->SetInt("car1Buy", 1);
    store->DeleteKey("Money");
    // Deleting an absent key must do nothing, and car1Buy must outlive both deletes.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_EQ(store->GetInt("Money", 7), 7);
    Reopen();
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_TRUE(store->HasKey("car1Buy"));
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
}

TEST_F(Values, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    store->SetFloat("k", 2.5f);
    // The default -1 differs from 0 and from 2, so neither an empty result nor a truncated 2.5
    // could pass.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    store->SetInt("k", 3);  // replaces the float, type and all
    EXPECT_EQ(store->GetInt("k"), 3);
    EXPECT_EQ(store->GetFloat("k", -1), -1);
    auto v = store->Get("k");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, StoredType::Int);
    // The text looks like a number, yet GetInt must still give its default: types are matched, not
    // converted.
    store->SetString("k", "3");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->All().size(), 1u);
}

// Another SQLite tool can put any 64-bit number under an int key.
TEST_F(Values, IntegersPastTheSavedRangeReadAsTheNearestOneNeverWrapped) {
    struct Case {
        const char* key;
        long long stored;
        int read;
    };
    const Case cases[] = {
        {"Money", 4294967301LL, INT_MAX},          // 2^32 + 5, not 5
        {"big", LLONG_MAX, INT_MAX},               // 2^63 - 1, not -1
        {"justOver", 2147483648LL, INT_MAX},       // INT_MAX + 1, not INT_MIN
        {"small", LLONG_MIN, INT_MIN},             // not 0
        {"justUnder", -2147483649LL, INT_MIN},     // INT_MIN - 1, not INT_MAX
        {"edge", 2147483647LL, INT_MAX},
    };
    // The store is closed first, so the rows go in through a separate connection and are read by a
    // newly opened store.
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "save.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* put = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs(key, type, value) VALUES (?1, 0, ?2)", -1, &put, nullptr),
              SQLITE_OK);
    for (const Case& c : cases) {
        sqlite3_bind_text(put, 1, c.key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(put, 2, c.stored);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
        // A stepped statement must be reset before it can be bound again; both parameters are then
        // overwritten on the next round.
        sqlite3_reset(put);
    }
    // The statement goes before its connection, because sqlite3_close refuses to close while one
    // is still unfinalized.
    sqlite3_finalize(put);
    sqlite3_close(db);
    Reopen();
    for (const Case& c : cases) EXPECT_EQ(store->GetInt(c.key, 7), c.read) << c.key;
    // The listing must limit the numbers just as GetInt does.
    for (const StoredValue& v : store->All()) {
        for (const Case& c : cases)
            if (v.key == c.key) EXPECT_EQ(v.i, c.read) << "listed " << c.key;
    }
    // Reported once per key, however often the game reads it.
    store->GetInt("Money");
    // Money has been read more than once by now, yet only one logged line may carry its full
    // stored number.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("\"Money\" holds 4294967301") != std::string::npos; }),
              1);
}

TEST_F(Values, TheCurrentSlotIsWhatTheGameReadsThrough) {
    EXPECT_FALSE(SaveStore::HasCurrent());
    // The slot gets a plain pointer; the fixture still owns the store, so resetting it below
    // destroys the store and must empty the slot too.
    SaveStore::SetCurrent(store.get());
    SaveStore::Current().SetInt("Money", 10000);
    EXPECT_EQ(store->GetInt("Money"), 10000);
    // A store that goes away leaves no dangling slot behind.
    store.reset();
    EXPECT_FALSE(SaveStore::HasCurrent());
}

}  // namespace
}  // namespace tt::testing
