/*
 * Checks how materials are shared by name, copied for a single renderer and limited in their
 * property values. A material made under a name is handed back for later requests of that name, so
 * several renderers can hold the same object and a change to it shows in them together. Asking a
 * renderer for its own material breaks that link by putting a copy into the slot. The tests use
 * different names from one another, so what one test creates does not decide the result of the
 * next.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

using namespace tt;

namespace {

// Puts body into slot 0 and mirror into slot 1 of a box renderer. The tests read slot 0 through
// material() and sharedMaterial(), so the order of the two arguments matters.
MeshRenderer& Car(Engine& e, const char* name, MaterialRef body, MaterialRef mirror) {
    GameObject& o = e.CreateObject(name);
    return o.AddComponent<MeshRenderer>(Shapes::Box(), std::vector<MaterialRef>{body, mirror});
}

TEST(Material, SharedMaterialsAreFoundByNameAndRecolourEveryRenderer) {
    Engine e;
    MaterialRef body = Material::Create("CorCarro");
    EXPECT_EQ(Material::Create("CorCarro"), body);
    EXPECT_EQ(Material::Find("CorCarro"), body);
    EXPECT_EQ(Material::Find("no such material"), nullptr);
    MaterialRef mirror = Material::Create("CorRetrovisor");
    MeshRenderer& a = Car(e, "a", body, mirror);
    MeshRenderer& b = Car(e, "b", body, mirror);
    // Writes through the looked-up reference, not through a renderer. Both renderers hold that
    // same object in slot 0, so both checks below see the new colour.
    Material::Find("CorCarro")->color = {0.1f, 0.2f, 0.9f};
    EXPECT_EQ(a.sharedMaterial()->color, Color(0.1f, 0.2f, 0.9f));
    EXPECT_EQ(b.sharedMaterials[0]->color, Color(0.1f, 0.2f, 0.9f));
}

TEST(Material, AFoundMaterialKeepsTheLookItWasMadeWith) {
    int setUps = 0;
    auto make = [&](Color c) {
        // The callback runs when the name is new. The second call passes green but gets the red
        // material back, and setUps stays at 1.
        return Material::Create("Look once", [&](Material& m) {
            ++setUps;
            m.color = c;
            m.unlit = true;
        });
    };
    MaterialRef first = make(Color(1, 0, 0, 1));
    EXPECT_EQ(make(Color(0, 1, 0, 1)), first);
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(first->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(first->unlit);
    MaterialRef look = Material::Create("Look numbers", Color(0, 0, 1, 1), 0.7f, 2.0f);
    // The numbers of a repeated request are ignored too, so the first 0.7 stays as metallic and
    // the first 2.0, cut to 1, as glossiness.
    EXPECT_EQ(Material::Create("Look numbers", Color(1, 1, 1, 1), 0, 0), look);
    EXPECT_EQ(look->color, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(look->metallic(), 0.7f);
    EXPECT_FLOAT_EQ(look->glossiness(), 1.0f) << "kept within 0 … 1";
}

TEST(Material, EachRendererGetsOneOwnCopyNamedInstance) {
    Engine e;
    MaterialRef body = Material::Create("Body");
    body->color = {1, 0, 0};
    body->SetFloat("_Metallic", 0.7f);
    MaterialRef glass = Material::Create("Glass");
    MeshRenderer& a = Car(e, "a", body, glass);
    MeshRenderer& b = Car(e, "b", body, glass);

    // The first call makes the copy and stores it in slot 0, which is why sharedMaterial() returns
    // the copy further down.
    MaterialRef own = a.material();
    EXPECT_EQ(own->name, "Body (Instance)");
    EXPECT_NE(own, body);
    EXPECT_EQ(a.material(), own) << "asking again gives the same copy";
    EXPECT_EQ(a.sharedMaterial(), own) << "the renderer now draws with its copy";
    EXPECT_FLOAT_EQ(own->GetFloat("_Metallic"), 0.7f);
    EXPECT_NE(b.material(), own) << "another renderer gets its own";

    own->color = {0, 1, 0};
    EXPECT_EQ(body->color, Color(1, 0, 0)) << "the copy does not reach back";
    body->color = {0, 0, 1};
    EXPECT_EQ(own->color, Color(0, 1, 0)) << "nor does the original reach a made copy";
    EXPECT_EQ(Material::Find("Body"), body) << "copies are not registered";
    EXPECT_EQ(Material::Find("Body (Instance)"), nullptr);

    // Slot 0 already has its copy and is returned unchanged, while slot 1 still holds the shared
    // glass and is copied here.
    auto all = a.materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_EQ(all[1]->name, "Glass (Instance)");
    // With two slots, index 5 gives null and does not fall back to the last slot as
    // MaterialForSubMesh does.
    EXPECT_EQ(a.material(5), nullptr);
}

TEST(Material, FinishPropertiesStayInRange) {
    MaterialRef m = Material::Create("Paint test");
    m->SetFloat("_Glossiness", 1.5f);
    m->SetFloat("_Metallic", -1);
    // The two finish values are cut to 0 … 1, so 1.5 reads as 1 and -1 as 0. A name without a
    // known range keeps its 7, and an absent one reads 0.
    m->SetFloat("_Custom", 7);
    EXPECT_FLOAT_EQ(m->glossiness(), 1);
    EXPECT_FLOAT_EQ(m->metallic(), 0);
    EXPECT_FLOAT_EQ(m->GetFloat("_Custom"), 7);
    EXPECT_FLOAT_EQ(m->GetFloat("_Absent"), 0);
    EXPECT_TRUE(m->HasProperty("_Glossiness"));
    EXPECT_FALSE(m->HasProperty("_Absent"));
    // "_Color" reaches the public color field, so both ways of setting the colour must stay in
    // step.
    m->SetColor("_Color", {0.5f, 0.5f, 0.5f});
    m->SetColor("_EmissionColor", {1, 1, 0});
    EXPECT_EQ(m->color, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(1, 1, 0));
}

TEST(Material, SubMeshesBeyondTheSlotsUseTheLastSlot) {
    Engine e;
    MaterialRef x = Material::Create("Slot X"), y = Material::Create("Slot Y");
    GameObject& o = e.CreateObject("o");
    auto& r = o.AddComponent<MeshRenderer>(Shapes::Box(), std::vector<MaterialRef>{x, y});
    EXPECT_EQ(r.MaterialForSubMesh(0), x);
    EXPECT_EQ(r.MaterialForSubMesh(1), y);
    // Slots 0 and 1 exist, so sub-mesh 4 is drawn with slot 1.
    EXPECT_EQ(r.MaterialForSubMesh(4), y);
}

}  // namespace
