// What the store must hold after a writer of durability steps was stopped
// (killed, or its power cut): every step up to `acked` with its value, the
// one after whole or not at all, none later.
#pragma once

#include <gtest/gtest.h>

#include "tests/platform/store/durability_steps.h"
#include "tests/platform/store/store_fixture.h"

namespace tt::testing::durability {

inline bool Landed(const SaveStore& store, int round, int n) {
    return store.HasKey(KindOf(n) == Kind::Group ? GroupKey(round, n, 0) : Key(round, n));
}

// Members of the group written at step n that are in the store.
inline int GroupMembers(const SaveStore& store, int round, int n) {
    int found = 0;
    for (int m = 0; m < kGroupSize; ++m) found += store.GetInt(GroupKey(round, n, m), -1) == IntValue(n) + m;
    return found;
}

// Checks a killed round: steps up to `acked` are there; the one after may be,
// whole or not at all.
inline void CheckRound(const SaveStore& store, int round, int acked) {
    for (int n = 0; n <= acked; ++n) {
        std::string key = Key(round, n);
        switch (KindOf(n)) {
            case Kind::Int: ASSERT_EQ(store.GetInt(key, -1), IntValue(n)) << key; break;
            case Kind::Float: ASSERT_EQ(Bits(store.GetFloat(key, -1)), Bits(FloatValue(n))) << key; break;
            case Kind::Vector:
                ASSERT_EQ(store.GetVector3(key, Vec3(-1)), Vec3(FloatValue(n), n, -n)) << key;
                break;
            case Kind::Purchase:
            case Kind::Import: ASSERT_EQ(store.GetInt(key), 1) << key; break;
            case Kind::Group: ASSERT_EQ(GroupMembers(store, round, n), kGroupSize) << key; break;
        }
    }
    int next = acked + 1;
    bool nextLanded = Landed(store, round, next);
    if (KindOf(next) == Kind::Group) {
        int members = GroupMembers(store, round, next);
        EXPECT_TRUE(members == 0 || members == kGroupSize) << "a group of " << members << " in round " << round;
    }
    EXPECT_FALSE(Landed(store, round, next + 1)) << "a step that was never started";
    // The balance belongs to the last purchase that landed, never one without the other.
    int lastPurchase = -1;
    for (int n = 0; n <= next; ++n)
        if (KindOf(n) == Kind::Purchase && (n <= acked || nextLanded)) lastPurchase = n;
    if (lastPurchase < 0)
        EXPECT_FALSE(store.HasKey(MoneyKey(round)));
    else
        EXPECT_EQ(store.GetInt(MoneyKey(round)), MoneyAfter(lastPurchase)) << "round " << round;
}

}  // namespace tt::testing::durability
