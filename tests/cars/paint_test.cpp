// Stored paint on the shared model materials, and the opponents' own colours.
#include "cars/load_colors.h"
#include "platform/core/random.h"
#include "cars/random_color.h"
#include "tests/cars/tuning_fixture.h"

namespace tt::test {
namespace {

using PaintTest = TuningFixture;

// The paint is applied in two ways: by the LoadColors component when a frame runs, and by calling
// Paint directly, which needs no frame.
TEST_F(PaintTest, StoredPaintGoesOnTheSharedMaterialsOfTheModel) {
    pack_.stockPaint = Color(0.9f, 0.7f, 0.1f, 1);
    store_->SetColor("carTMirMat", Color(0.2f, 0.3f, 0.4f, 1));
    store_->SetFloat("carTMirMet", 0.7f);
    store_->SetColor("carTWheelMat", Color(0.5f, 0.5f, 0.1f, 1));
    store_->SetFloat("carTWheelGlo", 0.25f);
    GameObject& scene = engine_.CreateObject("LoadColors");
    auto& colours = scene.AddComponent<LoadColors>();
    colours.cars = {&pack_};
    Frames(1);
    // Unpainted body: the model's showroom colour, glossy.
    EXPECT_EQ(pack_.carMaterial->color, Color(0.9f, 0.7f, 0.1f, 1));
    // Missing values have their own defaults by part: no stored gloss reads as 1 on the body but
    // as 0 on the mirror checked below.
    EXPECT_FLOAT_EQ(pack_.carMaterial->glossiness(), 1);
    EXPECT_EQ(pack_.mirrorMaterial->color, Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_FLOAT_EQ(pack_.mirrorMaterial->metallic(), 0.7f);
    EXPECT_FLOAT_EQ(pack_.mirrorMaterial->glossiness(), 0);
    EXPECT_EQ(pack_.rimsMaterial->color, Color(0.5f, 0.5f, 0.1f, 1));
    EXPECT_FLOAT_EQ(pack_.rimsMaterial->glossiness(), 0.25f);

    store_->SetColor("carTMat", Color(0.1f, 0.2f, 0.9f, 1));
    store_->SetFloat("carTMet", 1);
    store_->SetFloat("carTGlo", 0.6f);
    LoadColors::Paint(pack_, {});
    EXPECT_EQ(pack_.carMaterial->color, Color(0.1f, 0.2f, 0.9f, 1));
    EXPECT_FLOAT_EQ(pack_.carMaterial->metallic(), 1);
    EXPECT_FLOAT_EQ(pack_.carMaterial->glossiness(), 0.6f);
    // Every instance of the model shows it: they share the material.
    auto& a = engine_.CreateObject("a").AddComponent<MeshRenderer>(Shapes::Box(), pack_.carMaterial);
    auto& b = engine_.CreateObject("b").AddComponent<MeshRenderer>(Shapes::Box(), pack_.carMaterial);
    EXPECT_EQ(a.sharedMaterial()->color, b.sharedMaterial()->color);
}

class OpponentPaintTest : public TuningFixture {
protected:
    // The pointers lead to objects under the car's root and are valid until that root is
    // destroyed.
    struct Opp {
        Car car;
        MeshRenderer* body = nullptr;
        MeshRenderer* mirror = nullptr;
        RandomColor* paint = nullptr;
    };
    // RandomColor is attached whatever the flag says. The flag goes only to MakeCar, so the
    // component has to find out for itself whether to repaint.
    Opp MakeOpponent(bool opponent) {
        Opp o;
        o.car = MakeCar(true, opponent);
        engine_.BeginBuild();
        // Glass is slot 0 and paint slot 1, so the tests read the body's colour at 1. A component
        // that simply coloured the first slot would tint the glass.
        std::vector<MaterialRef> slots = {Material::Create("Car Glass Fixture"), pack_.carMaterial};
        o.body = &engine_.CreateObject("Body", o.car.root).AddComponent<MeshRenderer>(Shapes::Box(), slots);
        o.mirror = &engine_.CreateObject("Mirror", o.car.root)
                        .AddComponent<MeshRenderer>(Shapes::Box(), std::vector<MaterialRef>{pack_.mirrorMaterial});
        o.paint = &o.car.root->AddComponent<RandomColor>();
        o.paint->Engine = o.car.engine;
        o.paint->CarMesh = {o.body};
        o.paint->MirrorMesh = {o.mirror};
        engine_.EndBuild();
        return o;
    }
};

TEST_F(OpponentPaintTest, TwoOpponentsOfOneModelGetTheirOwnColoursAndTheSharedPaintStays) {
    // A known grey on the shared material, compared again below, would reveal an opponent's colour
    // leaking into it.
    pack_.carMaterial->color = Color(0.8f, 0.8f, 0.8f, 1);
    Random::Seed(7);
    Opp first = MakeOpponent(true);
    Opp second = MakeOpponent(true);
    Frames(2);
    Color c1 = first.body->DrawColor(1), c2 = second.body->DrawColor(1);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(c1, first.paint->tempColor);
    EXPECT_EQ(first.car.loader->RandomColor, first.paint->tempColor);  // handed on for the random parts
    EXPECT_EQ(pack_.carMaterial->color, Color(0.8f, 0.8f, 0.8f, 1));
    // Colour only: the cars keep the shared paint, so they still batch with the model.
    EXPECT_EQ(first.body->sharedMaterials[1], pack_.carMaterial);
    EXPECT_EQ(second.body->sharedMaterials[1], pack_.carMaterial);
    for (const Opp* o : {&first, &second}) {
        Color m = o->mirror->DrawColor(0);
        // A mirror is either in the body's colour or plain black; which one is random, so both are
        // accepted.
        EXPECT_TRUE(m == o->paint->tempColor || m == Color(0, 0, 0, 1));
    }
}

TEST_F(OpponentPaintTest, ACarThatIsNoOpponentKeepsItsStoredPaint) {
    pack_.carMaterial->color = Color(0.3f, 0.6f, 0.2f, 1);
    Opp player = MakeOpponent(false);
    Frames(2);
    EXPECT_EQ(player.body->DrawColor(1), Color(0.3f, 0.6f, 0.2f, 1));
    // DrawColor alone could not tell a matching instance colour from none, so this checks that the
    // body really shows the shared material.
    EXPECT_FALSE(player.body->HasInstanceColor(1));
    EXPECT_EQ(player.car.loader->RandomColor, Color(1, 1, 1, 1));
}

TEST_F(OpponentPaintTest, AboutHalfTheOpponentsHaveBlackMirrors) {
    Random::Seed(11);
    int black = 0;
    const int runs = 200;
    for (int i = 0; i < runs; ++i) {
        Opp o = MakeOpponent(true);
        Frames(1);
        black += o.mirror->DrawColor(0) == Color(0, 0, 0, 1);
        Destroy(o.car.root);
    }
    // The integer bounds are 70 and 130, both excluded. An even chance over 200 runs has a
    // standard deviation near 7, so this leaves about four of them on each side, and the fixed
    // seed makes the count repeat.
    EXPECT_GT(black, runs * 35 / 100);
    EXPECT_LT(black, runs * 65 / 100);
}

}  // namespace
}  // namespace tt::test
