// A scene's look is one value: applying it sets the whole look, the sun's
// light and shadow too, and an unloaded scene leaves the defaults for the next one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

using namespace tt;

namespace {

// Two looks that differ in every field, so a field the second leaves alone shows.
const SceneLook kFirst{.skyZenith = Color(0.1f, 0.2f, 0.3f, 1),
                       .skyHorizon = Color(0.2f, 0.3f, 0.4f, 1),
                       .skyGround = Color(0.3f, 0.4f, 0.5f, 1),
                       .sunSize = 0,
                       .sun = {.rotation = Euler(30, 10, 0),
                               .color = Color(0.9f, 0.8f, 0.7f, 1),
                               .intensity = 0.6f,
                               .shadows = LightShadows::Hard,
                               .shadowStrength = 0.4f},
                       .ambientSky = Color(0.4f, 0.5f, 0.6f, 1),
                       .ambientGround = Color(0.5f, 0.6f, 0.7f, 1),
                       .ambientIntensity = 0.5f,
                       .reflectionIntensity = 0.25f,
                       .fog = false,
                       .fogColor = Color(0.6f, 0.7f, 0.8f, 1),
                       .fogStartDistance = 10,
                       .fogEndDistance = 20,
                       .exposure = 0.8f};
// Each field has to differ as a whole from its value in kFirst, not in each component: the two
// ambientGround colours share a red of 0.5 and still count as different. Equal fields are caught
// at the start of the first test.
const SceneLook kSecond{.skyZenith = Color(0.9f, 0.8f, 0.7f, 1),
                        .skyHorizon = Color(0.8f, 0.7f, 0.6f, 1),
                        .skyGround = Color(0.7f, 0.6f, 0.5f, 1),
                        .sunSize = 3,
                        .sun = {.rotation = Euler(60, -120, 0),
                                .color = Color(0.7f, 0.8f, 0.9f, 1),
                                .intensity = 1.4f,
                                .shadows = LightShadows::None,
                                .shadowStrength = 0.9f},
                        .ambientSky = Color(0.6f, 0.5f, 0.4f, 1),
                        .ambientGround = Color(0.5f, 0.4f, 0.3f, 1),
                        .ambientIntensity = 0.75f,
                        .reflectionIntensity = 0.5f,
                        .fog = true,
                        .fogColor = Color(0.4f, 0.3f, 0.2f, 1),
                        .fogStartDistance = 30,
                        .fogEndDistance = 40,
                        .exposure = 1.2f};

// Hides the type of a member behind one comparison signature, so floats, colours, flags and the
// rotation can stand in a single array. The name labels failures and also selects entries, since
// those starting with "sun." are checked against the light as well.
struct Field {
    const char* name;
    std::function<bool(const SceneLook&, const SceneLook&)> same;
};
// T is deduced from the member pointer. The lambda holds that pointer by value, so the Field stays
// usable after F has returned.
template <class T>
Field F(const char* name, T SceneLook::*member) {
    return {name, [member](const SceneLook& a, const SceneLook& b) { return a.*member == b.*member; }};
}
// Does the same one level down, comparing a member of the look's nested sun.
template <class T>
Field Sun(const char* name, T SunLook::* member) {
    return {name, [member](const SceneLook& a, const SceneLook& b) { return a.sun.*member == b.sun.*member; }};
}
// This list is kept by hand: a member added to the look gets a check of its own only once it is
// entered here, and a sun member needs the "sun." prefix to be compared with the light too.
const Field kFields[] = {F("skyZenith", &SceneLook::skyZenith),
                         F("skyHorizon", &SceneLook::skyHorizon),
                         F("skyGround", &SceneLook::skyGround),
                         F("sunSize", &SceneLook::sunSize),
                         Sun("sun.rotation", &SunLook::rotation),
                         Sun("sun.color", &SunLook::color),
                         Sun("sun.intensity", &SunLook::intensity),
                         Sun("sun.shadows", &SunLook::shadows),
                         Sun("sun.shadowStrength", &SunLook::shadowStrength),
                         F("ambientSky", &SceneLook::ambientSky),
                         F("ambientGround", &SceneLook::ambientGround),
                         F("ambientIntensity", &SceneLook::ambientIntensity),
                         F("reflectionIntensity", &SceneLook::reflectionIntensity),
                         F("fog", &SceneLook::fog),
                         F("fogColor", &SceneLook::fogColor),
                         F("fogStartDistance", &SceneLook::fogStartDistance),
                         F("fogEndDistance", &SceneLook::fogEndDistance),
                         F("exposure", &SceneLook::exposure)};

class SceneLookTest : public ::testing::Test {
protected:
    // The look and the sun pointer belong to RenderSettings itself and outlast a test's engine, so
    // they are put back for whichever test runs next.
    void TearDown() override { RenderSettings::Reset(); }
};

// What the sun light shows of the look it was given.
SunLook SunOf(const Light& l) {
    // The values are matched by position, so their order must follow the members of SunLook.
    return {l.transform().localRotation, l.color, l.intensity, l.shadows, l.shadowStrength};
}

TEST_F(SceneLookTest, ApplyingALookLeavesNothingOfTheLookBefore) {
    for (const Field& f : kFields) {
        // Were a field equal in both looks, an Apply that skipped it would go unnoticed, so this
        // is settled before anything is applied.
        ASSERT_FALSE(f.same(kFirst, kSecond)) << f.name << ": the fixture must differ in every field";
    }
    Engine engine;
    Light& light = engine.CreateObject("Sun").AddComponent<Light>();
    light.type = LightType::Spot;  // the look makes it the sun whatever it was
    RenderSettings::Apply(kFirst, light);
    RenderSettings::Apply(kSecond, light);
    for (const Field& f : kFields) EXPECT_TRUE(f.same(RenderSettings::look, kSecond)) << f.name;
    // Compares the looks once more through their own ==, beside the field-by-field checks that
    // name what differs.
    EXPECT_EQ(RenderSettings::look, kSecond);
    // The light the scene shines by holds the same sun as the look.
    SceneLook shown = kFirst;
    // Only the sun is read back from the light; the other fields of shown are still those of
    // kFirst. That is why the loop below leaves out entries without the "sun." prefix.
    shown.sun = SunOf(light);
    for (const Field& f : kFields) {
        if (std::string(f.name).starts_with("sun.")) EXPECT_TRUE(f.same(shown, kSecond)) << "the light's " << f.name;
    }
    EXPECT_EQ(light.type, LightType::Directional);
    EXPECT_EQ(RenderSettings::sun, &light);
}

TEST_F(SceneLookTest, TheNextSceneStartsFromTheDefaultLook) {
    DisplayOptions o;
    o.headless = true;
    std::unique_ptr<Display> display = Display::Create(o, nullptr);
    Engine engine;
    // Declared after the display and the engine it was created with, so it is destroyed before
    // them.
    std::unique_ptr<Renderer> renderer = Renderer::Create(engine, *display);
    Light* sun = nullptr;
    // The builder writes to the local sun by reference, so this scene may be loaded only while
    // this test is running.
    SceneRegistry::Register("Look Lit", [&](Scene& s) {
        sun = &s.CreateObject("Sun").AddComponent<Light>();
        RenderSettings::Apply(kFirst, *sun);
    });
    // This builder doesn't touch RenderSettings, so the defaults found after loading it must come
    // from the change of scene.
    SceneRegistry::Register("Look Plain", [](Scene& s) { s.CreateObject("root"); });
    engine.LoadSceneNow("Look Lit");
    // Proves that the first scene's look was really in place; otherwise the default look expected
    // below could be there simply because nothing had been applied.
    ASSERT_EQ(RenderSettings::look, kFirst);
    ASSERT_EQ(RenderSettings::sun, sun);
    engine.LoadSceneNow("Look Plain");
    EXPECT_EQ(RenderSettings::look, SceneLook{});
    // The light went with its scene, so a pointer kept here would refer to an object that is gone.
    EXPECT_EQ(RenderSettings::sun, nullptr);
}

}  // namespace
