/*
 * Pins down the rotation conventions, the world queries of parented transforms and the ranges of
 * the random source. Poses are written straight to the local fields, and world positions and
 * matrices are then computed through the parent. As built matrices are kept between queries, one
 * test compares them bit by bit with matrices made from scratch.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/random.h"

using namespace tt;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, EulerConventions) {
    ExpectNear(Euler(90, 0, 0) * kForward, Vec3(0, -1, 0));  // pitch +90 looks straight down
    ExpectNear(Euler(0, 90, 0) * kForward, Vec3(1, 0, 0));   // yaw +90 turns forward to the right
    ExpectNear(Euler(0, 0, 90) * kRight, Vec3(0, 1, 0));
    // Angles must come back in the same form they went in: 350 stays 350 and does not turn into
    // -10.
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 5, 15)}) ExpectNear(EulerAngles(Euler(e)), e);
}

TEST(Transform, HierarchyWorldQueriesAndReparenting) {
    Engine engine;
    GameObject& parent = engine.CreateObject("p");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Euler(0, 90, 0);
    GameObject& child = engine.CreateObject("c", &parent);
    child.transform().localPosition = {0, 0, 2};
    // The parent's yaw of 90 turns the child's local (0, 0, 2) into (2, 0, 0), and its position of
    // (10, 0, 0) makes that 12.
    ExpectNear(child.transform().position(), Vec3(12, 0, 0));
    ExpectNear(child.transform().forward(), Vec3(1, 0, 0));
    ExpectNear(parent.transform().InverseTransformPoint(Vec3(12, 0, 0)), Vec3(0, 0, 2));
    // Passing true keeps the child where it is in the world, although its local position was only
    // (0, 0, 2) under the parent.
    child.SetParent(nullptr, true);
    ExpectNear(child.transform().position(), Vec3(12, 0, 0));
    EXPECT_TRUE(parent.children().empty());
}

// World queries keep the local matrices they built; each write to a pose,
// the parent's included, must still show in the next query, to the bit.
TEST(Transform, WorldQueriesFollowEveryWriteToAPose) {
    Engine engine;
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent);
    child.transform().localPosition = {0, 0, 2};
    // Builds the local matrix anew from translation, rotation and scale. The order of the
    // operations matters down to rounding, because the result is compared bit for bit.
    auto fresh = [](const Transform& t) {
        Mat4 m = glm::scale(glm::translate(Mat4(1), t.localPosition) * glm::mat4_cast(t.localRotation), t.localScale);
        return m;
    };
    struct Write {
        const char* what;
        std::function<void()> apply;
    } writes[] = {
        {"parent moved", [&] { parent.transform().localPosition = {10, 0, 0}; }},
        {"parent turned", [&] { parent.transform().localRotation = Euler(0, 90, 0); }},
        {"parent scaled", [&] { parent.transform().localScale = {2, 2, 2}; }},
        {"child moved", [&] { child.transform().localPosition.x += 1; }},
        {"child turned", [&] { child.transform().Rotate(kUp, 30); }},
        {"child put on the origin", [&] { child.transform().localPosition = {0, 0, 0}; }},
        {"child on the origin again, as -0", [&] { child.transform().localPosition = {-0.0f, 0, 0}; }},
    };
    // The writes add up: each starts from the pose the one before left behind. The last changes 0
    // to -0, which compare as equal, so a check for changes by value would miss it.
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        (void)child.transform().WorldMatrix();  // the last pose is now kept
        w.apply();
        Mat4 expected = fresh(parent.transform()) * fresh(child.transform());
        Mat4 got = child.transform().WorldMatrix();
        // Compares the bit patterns, since an ordinary comparison would accept -0 for 0 and hide a
        // stale matrix.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got[c][r]), std::bit_cast<std::uint32_t>(expected[c][r]));
    }
}

TEST(RandomSource, RangesAndSeed) {
    Random::Seed(42);
    int first = Random::Range(0, 1000);
    Random::Seed(42);
    // Seeding again with the same number must restart the sequence, so the first draw repeats.
    EXPECT_EQ(Random::Range(0, 1000), first);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        EXPECT_TRUE(v >= 0 && v < 3);  // the upper bound is excluded
        // Zero is one of three possible values, so 2000 draws without it would mean that the lower
        // bound is left out.
        sawLow |= v == 0;
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range yields its lower bound, even though the upper bound is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
