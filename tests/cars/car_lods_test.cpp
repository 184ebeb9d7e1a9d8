// Every model's cheaper detail levels keep its outline, so the switch from
// one to the next does not show as a car growing or shrinking.
#include <gtest/gtest.h>

#include "cars/body_mesh.h"
#include "cars/car_lods.h"
#include "cars/car_materials.h"
#include "cars/car_model.h"
#include "cars/catalogue.h"
#include "cars/prism.h"
#include "platform/core/paths.h"

namespace tt::test {
namespace {

// The full model with doors and lids shut and its four wheels.
Bounds FullOutline(const cars::CarModel& m) {
    Bounds b = m.body->bounds();
    for (const cars::Leaf& l : m.doors) {
        b.Encapsulate(l.mesh->bounds().Transformed(cars::Translate(l.hinge)));
        if (l.front)
            b.Encapsulate(m.mirror[l.side < 0 ? 0 : 1]->bounds().Transformed(
                cars::Translate(cars::MirrorPosition(m.shape, l.side))));
    }
    if (m.trunk.mesh) b.Encapsulate(m.trunk.mesh->bounds().Transformed(cars::Translate(m.trunk.hinge)));
    for (int i = 0; i < 4; ++i) {
        Vec3 w = m.shape.WheelPosition(i);
        float r = m.shape.wheelRadius;
        b.Encapsulate(Bounds{w, Vec3(0.1f, r, r)});
    }
    return b;
}

TEST(CarLods, EveryLevelKeepsTheOutlineWithinFivePercentAndCostsLess) {
    CatalogueData data;
    std::string error;
    ASSERT_TRUE(LoadCatalogue(Paths::ContentDir() / "catalogue", data, error)) << error;
    for (Cars& c : data.cars) {
        cars::CarModel m;
        m.car = &c;
        ASSERT_TRUE(cars::ParseBody(c.packParts.body, m.shape, error)) << error;
        cars::CreateModelMaterials(c.packParts);
        m.materials = cars::ModelMaterialList(c.packParts);
        cars::BuildCarMeshes(m);
        cars::BuildCarLods(m);
        Bounds full = FullOutline(m);
        std::size_t fullTris = m.body->triangleCount();
        for (const cars::Leaf& l : m.doors) fullTris += l.mesh->triangleCount();
        for (const MeshRef& level : {m.mergedBody, m.farBody}) {
            SCOPED_TRACE(c.packParts.nameCar + " " + level->name);
            std::string why;
            EXPECT_TRUE(level->Validate(&why)) << why;
            Bounds b = level->bounds();
            // The merged level runs on simple wheels of its own; the far one has them in it.
            if (level == m.mergedBody)
                for (int i = 0; i < 4; ++i) b.Encapsulate(m.simpleWheel->bounds().Transformed(cars::Translate(m.shape.WheelPosition(i))));
            for (int a = 0; a < 3; ++a) {
                float size = full.size()[a];
                EXPECT_NEAR(b.size()[a], size, size * 0.05f) << "axis " << a;
                EXPECT_NEAR(b.center[a], full.center[a], size * 0.05f) << "axis " << a;
            }
            EXPECT_LT(level->triangleCount(), fullTris);
            EXPECT_EQ(level->subMeshCount(), 2) << "paint and details: two draws a model";
        }
        EXPECT_LT(m.farBody->triangleCount(), 600u);
    }
}

// The levels cost a tenth of the start when every model built them up
// front: a model builds them for its first car, once, and every later car
// of the model draws the same meshes.
TEST(CarLods, AModelBuildsItsLevelsForItsFirstCarOnly) {
    CatalogueData data;
    std::string error;
    ASSERT_TRUE(LoadCatalogue(Paths::ContentDir() / "catalogue", data, error)) << error;
    Cars& c = data.cars.front();
    cars::CarModel m;
    m.car = &c;
    ASSERT_TRUE(cars::ParseBody(c.packParts.body, m.shape, error)) << error;
    cars::CreateModelMaterials(c.packParts);
    m.materials = cars::ModelMaterialList(c.packParts);
    cars::BuildCarMeshes(m);
    EXPECT_FALSE(m.mergedBody || m.farBody || m.simpleWheel) << "no level before the model's first car";
    cars::EnsureCarLods(m);
    ASSERT_TRUE(m.mergedBody && m.farBody && m.simpleWheel);
    const Mesh* far = m.farBody.get();
    cars::EnsureCarLods(m);
    EXPECT_EQ(m.farBody.get(), far) << "built once, shared by the model's cars";
}

}  // namespace
}  // namespace tt::test
