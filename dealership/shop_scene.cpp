// The scene "Garage": the dealership hall, the shop's panels and their wiring.
#include "dealership/shop_scene.h"

#include <algorithm>
#include <tuple>

#include "ads/button_reward.h"
#include "cars/catalogue.h"
#include "cars/performance_lists.h"
#include "cars/load_colors.h"
#include "dealership/dealership_set.h"
#include "dealership/shop.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "shell/loader.h"
#include "shell/money.h"
#include "shell/music_canvas.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt {
namespace {

using ui::Icon;

// Turns the stand slowly; a drag over the open screen (or Q / E, the right
// stick) turns it by hand and the slow turn picks up again after a moment.
class StandTurn : public Component {
public:
    // At 6 degrees a second a full slow turn takes 60 seconds.
    float idleDegreesPerSecond = 6;
    // Sums the hand input of the frame into one angle, adds the slow turn if the pause has run
    // out, and applies the result once.
    void Update() override {
        float dt = engine().time().deltaTime;
        float by = 0;
        // Fingers over a widget are left out, so pressing a button does not turn the car. The drag
        // is not scaled by dt because it is already the distance moved in this frame: a delta of
        // 100 turns the stand by 35 degrees.
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Moved && !Input::IsPointerOverUI(t.fingerId)) by += t.deltaPosition.x * 0.35f;
        // Held keys are rates, so they need dt: 90 degrees a second whatever the frame rate. Q and
        // E held together cancel out and count as no input.
        if (Input::GetKey(Key::Q)) by -= 90 * dt;
        if (Input::GetKey(Key::E)) by += 90 * dt;
        by += Input::GetAxis(GamepadAxis::RightX) * 90 * dt;
        // Must stand before the slow turn is added below. Otherwise the slow turn would itself
        // count as input and keep restarting the two-second pause.
        if (by != 0) idle_ = 2;
        idle_ -= dt;
        if (idle_ <= 0) by += idleDegreesPerSecond * dt;
        // Only the yaw is changed; whatever tilt the object was given stays as it is.
        Vec3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y + by, e.z});
    }

private:
    // Seconds left until the slow turn resumes. Zero at the start, so the stand turns from the
    // first frame on.
    float idle_ = 0;
};

const Color kPanel = Color::FromHex(0x11141B, 0.9f);
const Color kDim = ui::theme().textDim;

ui::TextStyle Caption(TextAlign a = TextAlign::MiddleLeft) {
    return {.size = 30, .bold = true, .align = a, .color = kDim, .wrap = false, .bestFit = true};
}
ui::TextStyle Value(TextAlign a = TextAlign::MiddleRight, float size = 38) {
    return {.size = size, .bold = true, .align = a, .color = {1, 1, 1, 1}, .wrap = false, .bestFit = true};
}

// Creates the texts and bars of the figures with empty captions and stores their addresses in the
// shop, which has to fill them in later. The unit labels are the exception: they are set here and
// not kept.
void BuildStats(Shop& shop, Image& info) {
    shop.title = &ui::MakeText(info, "", ui::TopLeft({600, 70}, {36, 26}),
                               {.size = 46, .bold = true, .align = TextAlign::MiddleLeft, .color = {1, 1, 1, 1},
                                .wrap = false, .bestFit = true},
                               "Title");
    shop.classLabel = &ui::MakeText(info, "", ui::TopLeft({600, 40}, {38, 84}), Caption(), "Class");
    // Pointers to the shop's own pointers, so that the loop can store each new widget straight
    // into the matching member.
    struct Row {
        Text** caption;
        Text** value;
        Image** bar;
        const char* list;
    };
    // The last column is a key for FindPerformanceList. Its result is used without a null check,
    // so each name here must exist in those lists.
    const Row rows[] = {{&shop.powerInfo, &shop.power, &shop.powerImg, "power"},
                        {&shop.velocityInfo, &shop.velocity, &shop.velocityImg, "velocity"},
                        {&shop.sprintInfo, &shop.sprint, &shop.sprintImg, "sprint"},
                        {&shop.clutchInfo, &shop.clutch, &shop.clutchImg, "clutch"},
                        {&shop.brakeInfo, &shop.brake, &shop.brakeImg, "brake"}};
    // The running top edge inside the 960 high panel. Five rows of 90 take it from 136 to 586, the
    // gap of 8 and three lines of 54 to 756, and the gap of 6 puts the indicators at 762. They end
    // at 812, so a further row of 90 would still fit.
    float y = 136;
    for (const Row& r : rows) {
        const char* unit = FindPerformanceList(r.list)->unit;
        GameObject& row = ui::MakeRect(info, ui::TopLeft({600, 92}, {36, y}), "Stat");
        *r.caption = &ui::MakeText(row, "", ui::TopLeft({380, 44}), Caption(), "Caption");
        *r.value = &ui::MakeText(row, "", ui::TopRight({170, 44}, {80, 0}), Value(), "Value");
        // The unit takes the 74 at the right edge; the value above is inset by 80 to leave that
        // space free.
        ui::MakeText(row, unit, ui::TopRight({74, 44}), Caption(TextAlign::MiddleRight), "Unit");
        *r.bar = &ui::MakeFillBar(row, ui::BottomLeft({600, 24}, {0, 10}), 0, {}, "Bar");
        y += 90;
    }
    // Drive, gears and tank, then the two indicators.
    struct Line {
        Text** caption;
        Text** value;
    };
    const Line lines[] = {{&shop.tractionInfo, &shop.traction}, {&shop.gearboxInfo, &shop.gearbox}, {&shop.tankInfo, &shop.tank}};
    y += 8;
    for (const Line& l : lines) {
        *l.caption = &ui::MakeText(info, "", ui::TopLeft({250, 50}, {36, y}), Caption(), "Caption");
        *l.value = &ui::MakeText(info, "", ui::TopLeft({360, 50}, {276, y}), Value(TextAlign::MiddleRight, 34), "Value");
        y += 54;
    }
    y += 6;
    // The tuples hold addresses of the shop's members, so the structured binding, though a copy,
    // still writes to the shop. Horizontally the first pair ends at 36 + 56 + 240 = 332, just
    // short of the second one at 346, which ends at 642 in the 672 wide panel.
    for (auto [caption, mark, x] : {std::tuple{&shop.InteriorInfo, &shop.Interior, 36.0f},
                                    std::tuple{&shop.SoundBoxInfo, &shop.SoundBox, 346.0f}}) {
        *mark = &ui::MakeImage(info, ui::TopLeft({46, 46}, {x, y + 2}), shop.V, {1, 1, 1, 1}, "Indicator");
        *caption = &ui::MakeText(info, "", ui::TopLeft({240, 50}, {x + 56, y}), Caption(), "Caption");
    }
}

// The warnings and the promotion stack at the top, between the back button
// and the balance: above the car on the stand and clear of the arrows.
GameObject& BuildNotices(Canvas& canvas) {
    // The back button spans 720 to 820, so starting at 840 leaves a gap of 20. Banners and
    // promotion panels share this one column.
    return ui::MakeColumn(canvas, ui::TopLeft({600, 520}, {840, 40}), 10, "Notices").gameObject();
}

void BuildWarnings(Shop& shop, GameObject& notices) {
    // The text comes back through the reference parameter and the banner object through the return
    // value, so one call fills both members of a warning.
    auto banner = [&](const char* name, Color c, Text*& text) -> GameObject& {
        Image& p = ui::MakePanel(notices, ui::Sized({600, 96}), c, name);
        ui::MakeImage(p, ui::Left({56, 56}, 22), ui::IconPicture(Icon::Star), {1, 1, 1, 1}, "Icon");
        // The left margin of 96 clears the icon, which spans 22 to 78.
        text = &ui::MakeText(p, "", ui::Fill(96, 8, 24, 8),
                             {.size = 30, .bold = true, .align = TextAlign::MiddleLeft, .color = {1, 1, 1, 1}}, "Text");
        // Starts hidden; the shop holds the object's pointer and can switch it on.
        p.gameObject().SetActive(false);
        return p.gameObject();
    };
    shop.WarningGoodDrift = &banner("WarningGoodDrift", Color::FromHex(0x2E5FA8, 0.92f), shop.WarningGoodDriftText);
    shop.WarningSpecialCars = &banner("WarningSpecialCars", Color::FromHex(0x8A3A1A, 0.92f), shop.WarningSpecialCarsText);
}

// Builds one of the two promotion panels; the flag picks the names, the icon, the shop members
// that are filled and the handler the button calls.
void BuildPromotion(Shop& shop, GameObject& notices, bool insta) {
    Image& p = ui::MakePanel(notices, ui::Sized({600, 210}), kPanel, insta ? "InstaPanel" : "YtPanel");
    // The margins run left, bottom, right, top: the button below reaches up to 16 + 84 = 100, so
    // the text stops at 106.
    Text& text = ui::MakeText(p, "", ui::Fill(28, 106, 28, 16),
                              {.size = 30, .align = TextAlign::MiddleLeft, .color = {1, 1, 1, 1}}, "Text");
    // A placeholder caption, so the button has a label the shop translates at start.
    Button& b = ui::MakeButton(p, insta ? "InstaButton" : "YtButton", ui::Bottom({544, 84}, 16), ui::ButtonStyle::Secondary,
                               ui::IconPicture(insta ? Icon::Star : Icon::Video), insta ? "followButton" : "subscribeButton");
    if (insta) {
        shop.InstaPanel = &p.gameObject(), shop.InstaText = &text, shop.InstaButton = b.label;
        // Captures the shop by reference, so the shop must live as long as the button. Both belong
        // to the same scene.
        b.onClick.AddListener([&shop] { shop.Follow(); });
    } else {
        shop.YtPanel = &p.gameObject(), shop.YtText = &text, shop.YtButton = b.label;
        b.onClick.AddListener([&shop] { shop.Subscribe(); });
    }
    p.gameObject().SetActive(false);
}

void BuildNewGamePanel(Shop& shop, Canvas& canvas) {
    // Between the two arrows, which stay free to browse on.
    Image& p = ui::MakePanel(canvas, ui::Center({660, 520}, {270, -20}), kPanel, "NewCarPanel");
    shop.NewCarPanel = &p.gameObject();
    ui::MakeImage(p, ui::Top({150, 150}, 40), ui::IconPicture(Icon::Trophy), ui::theme().accent, "Icon");
    // The text fits between its neighbours: the icon ends 190 below the top edge against a margin
    // of 210, and the button ends 160 above the bottom edge against a margin of 170.
    shop.NewGameInfo = &ui::MakeText(p, "", ui::Fill(40, 170, 40, 210),
                                     {.size = 40, .bold = true, .color = {1, 1, 1, 1}}, "Text");
    Button& d = ui::MakeButton(p, "Download", ui::Bottom({520, 120}, 40), ui::ButtonStyle::Primary, ui::IconPicture(Icon::Play),
                               "downloadButton");
    shop.DownloadBtn = d.label;
    d.onClick.AddListener([&shop] { shop.DownloadGame(); });
    p.gameObject().SetActive(false);
}

// The money video, under the balance it adds to: greyed until a video is
// ready (the rewarded-video manager decides each frame), so the keys and the
// gamepad skip it meanwhile.
void BuildMoneyVideo(Canvas& canvas) {
    // The balance plate spans 40 to 140 from the top, so 156 leaves a gap of 16 under it.
    Button& b = ui::MakeButton(canvas, "+", ui::TopRight({420, 100}, {50, 156}), ui::ButtonStyle::Success,
                               ui::IconPicture(Icon::Video), "AdsMoneyButton");
    b.interactable = false;
    // The component sits on the button's own object, so the reference captured by the click
    // handler lasts as long as the button does.
    auto& reward = b.gameObject().AddComponent<ButtonReward>();
    b.onClick.AddListener([&reward] { reward.ShowRewardAd(); });
}

// Builds the whole interface and fills the shop's widget pointers. The shop's picture V must be
// set before the call, because the indicators take it while they are being built.
void BuildCanvas(Scene& scene, Shop& shop) {
    Canvas& canvas = ui::MakeCanvas(scene, "ShopCanvas");
    Image& info = ui::MakePanel(canvas, ui::Left({672, 960}, 40), kPanel, "InfoPanel");
    shop.InfoPanel = &info.gameObject();
    BuildStats(shop, info);
    GameObject& notices = BuildNotices(canvas);
    BuildWarnings(shop, notices);

    Image& purse = ui::MakePanel(canvas, ui::TopRight({420, 100}, {50, 40}), kPanel, "Balance");
    ui::MakeImage(purse, ui::Left({64, 64}, 22), ui::IconPicture(Icon::Coin), ui::theme().warning, "Coin");
    ui::MakeText(purse, "", ui::Fill(100, 0, 24, 0), Value(TextAlign::MiddleRight, 48), "Money")
        .gameObject().AddComponent<Money>();

    // Three widgets are stacked from the bottom right corner: the buy button from 60 to 190, the
    // shortfall from 196 to 260 and the price from 262. Making one taller means moving those above
    // it.
    shop.price = &ui::MakeText(canvas, "", ui::BottomRight({560, 80}, {60, 262}),
                               {.size = 56, .bold = true, .align = TextAlign::MiddleRight, .color = {1, 1, 1, 1},
                                .shadow = true, .wrap = false},
                               "Price");
    shop.shortfall = &ui::MakeText(canvas, "", ui::BottomRight({560, 64}, {60, 196}),
                                   {.size = 26, .bold = true, .align = TextAlign::MiddleRight, .color = {1, 1, 1, 1},
                                    .shadow = true, .bestFit = true},
                                   "Shortfall");
    Button& buy = ui::MakeButton(canvas, "Buy", ui::BottomRight({560, 130}, {60, 60}), ui::ButtonStyle::Secondary,
                                 ui::IconPicture(Icon::Cart), "buyButton");
    // Greyed only a little: "No Cash" must still read on the dark plate.
    buy.colors.disabled = {0.85f, 0.85f, 0.85f, 0.92f};
    shop.buyButton = &buy;
    shop.buyText = buy.label;
    // This is the one place here that reaches into a label instead of just storing its pointer,
    // hence the check.
    if (buy.label) buy.label->fontSize = 52;
    buy.onClick.AddListener([&shop] { shop.Buy(); });
    BuildMoneyVideo(canvas);  // after the buy button, which keeps the first focus

    // The figures panel ends at 40 + 672 = 712, so the arrow at 750 stays clear of it.
    Button& prev = ui::MakeButton(canvas, "", ui::Left({130, 130}, 750), ui::ButtonStyle::Round,
                                  ui::IconPicture(Icon::ArrowLeft), "previousButton");
    prev.onClick.AddListener([&shop] { shop.SelectCar(-1); });
    Button& next = ui::MakeButton(canvas, "", ui::Right({130, 130}, 210), ui::ButtonStyle::Round,
                                  ui::IconPicture(Icon::ArrowRight), "nextButton");
    next.onClick.AddListener([&shop] { shop.SelectCar(1); });

    // Previews along the bottom, between the panel and the buy button.
    auto preview = [&](Icon icon, float x, const char* name, void (Shop::*fn)()) -> Button& {
        Button& b = ui::MakeButton(canvas, "", ui::BottomLeft({112, 112}, {x, 66}), ui::ButtonStyle::Round,
                                   ui::IconPicture(icon), name);
        // fn is captured by value because it is a parameter that is gone by the time of the click;
        // the shop itself outlives this function and is held by reference.
        b.onClick.AddListener([&shop, fn] { (shop.*fn)(); });
        return b;
    };
    // Steps of 132 give each 112 wide button a gap of 20 to the next. A fifth button would go at
    // 1288.
    shop.trunkButton = &preview(Icon::Car, 760, "trunkButton", &Shop::Trunk);
    shop.doorsButton = &preview(Icon::Door, 892, "doorsButton", &Shop::Doors);
    shop.doorExtraButton = &preview(Icon::Plus, 1024, "doorExtraButton", &Shop::DoorExtra);
    shop.camButton = &preview(Icon::Video, 1156, "camButton", &Shop::ChangeCamera);

    // Added to the column after the two warnings, which were built earlier.
    BuildPromotion(shop, notices, true);
    BuildPromotion(shop, notices, false);
    BuildNewGamePanel(shop, canvas);
    Button& back = ui::MakeButton(canvas, "", ui::TopLeft({100, 100}, {720, 40}), ui::ButtonStyle::Round,
                                  ui::IconPicture(Icon::Back), "backButton");
    back.onClick.AddListener([&shop] { shop.Back(); });
    canvas.gameObject().AddComponent<KeyNavigation>().backs = {&back};
}

}  // namespace

// Assembles the scene. The hall comes first because the shop needs its stand and camera, and the
// canvas last because it reads the shop's pictures and binds its buttons to the shop.
void BuildShopScene(Scene& scene) {
    scene.CreateObject("Translator").AddComponent<Translator>();
    LoadColors::AddToScene(scene);
    BuildMusicCanvas(scene);
    DealershipSet set = BuildDealershipSet(scene);
    // The turn goes on the stand's parent, so the stand and whatever hangs below it rotate
    // together while the stand's own local rotation stays untouched. The stand must therefore have
    // a parent.
    set.stand->parent()->AddComponent<StandTurn>();

    GameObject& controller = scene.CreateObject("ShopController");
    Shop& shop = controller.AddComponent<Shop>();
    shop.soundManager = &controller.AddComponent<SoundManager>();
    shop.spawn = set.stand;
    shop.outsideCamera = set.camera;
    shop.X = ui::IconPicture(Icon::Close);
    shop.V = ui::IconPicture(Icon::Check);
    // Without a catalogue the car list stays empty and both promotion ids keep their default of
    // -1.
    if (HasCatalogue()) {
        // The shop keeps addresses of the catalogue's entries, not copies, so the catalogue must
        // not be moved or rebuilt while this scene lives.
        for (const Cars& c : Catalogue()) shop.cars.push_back(&c);
        // The two promotion cars: the two dearest that can be bought at all.
        std::vector<const Cars*> dear;
        for (const Cars& c : Catalogue())
            if (!c.ownedFromStart) dear.push_back(&c);
        // Dearest first. With prices of 500, 900 and 700 the 900 car goes to IdCarYt and the 700
        // car to IdCarInsta; with a single candidate only IdCarYt is set. The order of equal
        // prices is not defined, as std::sort is not stable.
        std::sort(dear.begin(), dear.end(), [](const Cars* a, const Cars* b) { return a->price > b->price; });
        if (dear.size() > 0) shop.IdCarYt = dear[0]->ID;
        if (dear.size() > 1) shop.IdCarInsta = dear[1]->ID;
    }
    BuildCanvas(scene, shop);
}

// The name comes from the loader, so that registering and loading the scene cannot drift apart in
// spelling.
void RegisterShopScene() { SceneRegistry::Register(Loader::NameOf(Loader::Scene::Garage), BuildShopScene); }

}  // namespace tt
