/*
 * Builds the map and on-foot screens and connects their buttons, drags and taps to MiniMap, GPS
 * and CanvasPlayer. One camera draws the map layer into a texture, and the small and the full map
 * show such textures as pictures; a touch surface on the full map turns gestures and keys into
 * panning, zooming and GPS destinations. The handlers hold references, so the objects passed in
 * have to live as long as the widgets.
 */
#include "world/player/city_screens.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/builder.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/joystick.h"
#include "world/player/canvas_player.h"
#include "world/player/game_controller.h"
#include "world/player/gps.h"
#include "world/player/map_layer.h"
#include "world/player/mini_map.h"
#include "shell/activities.h"
#include "shell/button_clicks.h"

namespace tt {

namespace {

constexpr float kTapSlopPixels = 24;

// The full map's touch surface: drags pan, pinches and the wheel zoom, a tap
// on a marked place sets the GPS route there.
class MapTouchArea : public DragArea {
public:
    MiniMap* map = nullptr;
    GPS* gps = nullptr;
    Text* hint = nullptr;
    // The place last picked by tap or step; null until then. Clearing the route leaves it, so
    // Enter can set the same route again.
    const city::PlaceDesc* chosen = nullptr;

    // Marks a place without setting a route. A null place drops the choice but leaves the view and
    // the caption as they were. Stepping asks for centring, since the next place may be off the
    // screen; a tap does not, as the place is already under the finger.
    void Choose(const city::PlaceDesc* place, bool centre) {
        chosen = place;
        if (!place) return;
        if (centre && map) {
            map->newPos.x = place->positionM.x;
            map->newPos.z = place->positionM.z;
        }
        if (hint) hint->text = gps::PlaceCaption(*place);
    }

    void OnPointerUp(const PointerEvent& e) override {
        DragArea::OnPointerUp(e);
        // Press and release are compared, not the path between them: a release 30 pixels from its
        // press was a pan and sets no route.
        if (!map || !gps || glm::length(e.position - e.pressPosition) > kTapSlopPixels) return;
        // A finger's width around the tap, in metres of the current zoom.
        float radius = std::max(12.0f, map->newPos.y * 0.08f);
        // With newPos.y at 500 the radius is 40; below 150 the floor of 12 takes over, so places
        // stay easy to hit when zoomed in. A tap that finds nothing leaves choice and route alone.
        if (const city::PlaceDesc* place = gps->FindNearest(map->ScreenToWorld(e.position), radius)) {
            Choose(place, false);
            gps->SetDestination(place);
        }
    }

    // Keys and the gamepad: comma/period or the d-pad step through the places,
    // Enter or A sets the route, Backspace or X clears it. (Q/E and the
    // shoulders stay the gears, Y the camera and the music.)
    void Update() override {
        DragArea::Update();
        if (!map || !map->bigMap || !gps) return;
        int step = 0;
        if (Input::GetKeyDown(Key::Period) || Input::GetButtonDown(GamepadButton::DpadRight)) step = 1;
        if (Input::GetKeyDown(Key::Comma) || Input::GetButtonDown(GamepadButton::DpadLeft)) step = -1;
        if (step) Choose(gps->Cycle(chosen, step), true);
        if ((Input::GetKeyDown(Key::Enter) || Input::GetButtonDown(GamepadButton::A)) && chosen)
            gps->SetDestination(chosen);
        if (Input::GetKeyDown(Key::Backspace) || Input::GetButtonDown(GamepadButton::X)) gps->Clear();
    }
};

Text& LegendRow(GameObject& legend, int row, Color dot, const std::string& name) {
    // Rows hang from the legend's top edge, 58 apart and 52 high: row 0 starts 96 down, row 3 at
    // 96 + 3 * 58 = 270.
    GameObject& line = ui::MakeRect(legend, ui::Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -96.0f - row * 58}, {0, 52}},
                                    name + "Row");
    ui::MakeImage(line, ui::Left({34, 34}, 26), ui::Circle(64), dot, name + "Dot").raycastTarget = false;
    return ui::MakeText(line, "", ui::Fill(80, 0, 16, 0),
                        {.size = ui::theme().fontSmall, .align = TextAlign::MiddleLeft, .wrap = false}, name);
}

// Without a plan (a bare test city) every activity is listed.
bool HasZones(const city::CityPlan* plan, const ActivityDesc& activity) {
    if (!plan) return true;
    // A place's own activity goes first, the lookup by scene second. Activities are matched by
    // address, so both have to point into the list that Activities() returns.
    for (const city::PlaceDesc& p : plan->places)
        if ((p.activity ? p.activity : FindActivity(p.scene)) == &activity) return true;
    return false;
}

void BuildLegend(GameObject& parent, GameController& gc) {
    std::vector<const ActivityDesc*> shown;
    for (const ActivityDesc& a : Activities())
        if (HasZones(gc.plan, a)) shown.push_back(&a);
    // Room for the three place rows and every activity row.
    const float height = std::max(640.0f, 118.0f + (3 + shown.size()) * 58.0f);
    // Up to six activities fit the floor of 640, as 118 + 9 * 58 = 640; a seventh makes the panel
    // 698 high.
    Image& legend = ui::MakePanel(parent, ui::TopLeft({420, height}, {40, 40}), ui::theme().panel, "Legend");
    // Takes the touches that land on the legend, so they do not reach the map surface underneath.
    legend.raycastTarget = true;
    gc.TitleInfo = &ui::MakeText(legend, "", ui::TopStrip(80, 10), {.size = ui::theme().fontBody, .bold = true},
                                 "TitleInfo");
    // Asks for the colour through a made-up place, so the legend's dots come from the map's own
    // PlaceColor and cannot drift from it.
    auto place = [](city::PlaceKind kind, const char* scene = "", int number = 0) {
        city::PlaceDesc p;
        p.kind = kind;
        p.scene = scene;
        p.number = number;
        return map::PlaceColor(p);
    };
    using K = city::PlaceKind;
    gc.FuelStation = &LegendRow(legend.gameObject(), 0, place(K::FuelStation), "FuelStation");
    gc.Houses = &LegendRow(legend.gameObject(), 1, place(K::House), "Houses");
    gc.ForSale = &LegendRow(legend.gameObject(), 2, Color::FromHex(0x3D7BFF), "ForSale");
    // One row per activity on the map, each in its zones' colour.
    int row = 3;
    for (const ActivityDesc* a : shown)
        gc.AddActivityLabel(*a, LegendRow(legend.gameObject(), row++, a->colour, a->zoneScene));
}

}  // namespace

void BuildMapScreens(Scene& scene, MiniMap& map, GPS& gps, GameController& gc) {
    // The small picture is as large as its place on the panel: the 400 frame less a margin of 8 on
    // both sides leaves 384.
    map.Tex = std::make_shared<RenderTexture>(384, 384);
    map.TexBig = std::make_shared<RenderTexture>(1280, 720);
    // Relies on BuildMapRig having made MapCamera the pivot's first child; another child put
    // before it would get the camera instead.
    GameObject& mapCam = *map.pivot->children()[0];
    auto& cam = mapCam.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = map.smallHalfHeight;
    cam.farClipPlane = 600;
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::FromHex(0x1F2631);
    cam.cullingMask = LayerBit(kMapLayer);
    cam.targetTexture = map.Tex;
    cam.depth = -5;

    Canvas& canvas = ui::MakeCanvas(scene, "MapCanvas", 30);
    // Small map, top left; tapping it opens the full map.
    Image& frame = ui::MakePanel(canvas, ui::TopLeft({400, 400}, {30, 30}), Color::FromHex(0x0B0E14, 0.9f), "SmallMap");
    map.smallPanel = &frame.gameObject();
    map.render = &ui::MakeRawImage(frame, ui::Fill(8), map.Tex->id(), "MapImage");
    map.render->raycastTarget = false;
    Image& ring = ui::MakeImage(frame, ui::Center({34, 34}), ui::Circle(64), Color::FromHex(0x0B0E14), "FootMarker");
    ring.raycastTarget = false;
    ui::MakeImage(ring, ui::Fill(6), ui::Circle(64), Color::FromHex(0xFFFFFF)).raycastTarget = false;
    map.footMarker = &ring.gameObject();
    ring.gameObject().SetActive(false);
    Button& open = ui::MakeButton(frame, "", ui::Fill(), ui::ButtonStyle::Flat, nullptr, "BigMapOpen");
    open.onClick.AddListener([&map] { map.BigMap(true); });
    // Under the small map: where the GPS leads and how far it is.
    Image& gpsPlate = ui::MakePanel(canvas, ui::TopLeft({400, 76}, {30, 442}), Color::FromHex(0x0B0E14, 0.85f), "GPSLabel");
    gpsPlate.raycastTarget = false;
    ui::MakeImage(gpsPlate, ui::Left({44, 44}, 18), ui::IconPicture(ui::Icon::Map), Color::FromHex(0x39C0FF))
        .raycastTarget = false;
    gps.label = &ui::MakeText(gpsPlate, "", ui::Fill(76, 0, 14, 0),
                              {.size = ui::theme().fontSmall, .bold = true, .align = TextAlign::MiddleLeft,
                               .color = Color::FromHex(0x39C0FF), .wrap = false},
                              "GPSText");
    gps.labelPlate = &gpsPlate.gameObject();
    gpsPlate.gameObject().SetActive(false);

    // Full map over everything but the pause menu.
    GameObject& big = ui::MakeRect(canvas, ui::Fill(), "BigMap");
    map.bigPanel = &big;
    map.renderBig = &ui::MakeRawImage(big, ui::Fill(), map.TexBig->id(), "BigMapImage");
    GameObject& touch = ui::MakeRect(big, ui::Fill(), "BigMapTouch");
    auto& area = touch.AddComponent<MapTouchArea>();
    area.map = &map;
    area.gps = &gps;
    // With two fingers down the gesture is a pinch; panning as well would make the map slide while
    // it zooms.
    area.onDrag.AddListener([&map, &area](const PointerEvent& e) {
        if (area.pointersDown() <= 1) map.Pan(e.delta);
    });
    // A wheel turn arrives with a scrollDelta, a two-finger pinch without one. A delta of 1
    // becomes a zoom step of -25.
    area.onPinch.AddListener([&map](const PinchEvent& p) {
        if (p.scrollDelta != 0) map.Zoom(-p.scrollDelta * 25);
        else map.Pinch(p.previousDistance, p.currentDistance);
    });
    BuildLegend(big, gc);
    Image& hintPlate = ui::MakePanel(big, ui::Bottom({900, 90}, 40), ui::theme().panel, "GPSHint");
    area.hint = &ui::MakeText(hintPlate, "GPS", ui::Fill(30, 0, 30, 0), {.size = ui::theme().fontBody}, "GPSPlace");
    Button& clear = ui::MakeButton(big, "GPS", ui::BottomRight({220, 110}, {170, 30}), ui::ButtonStyle::Secondary,
                                   ui::IconPicture(ui::Icon::Close), "GPSClear");
    clear.onClick.AddListener([&gps] { gps.Clear(); });
    Button& close = ui::MakeButton(big, "", ui::TopRight({120, 120}, {40, 40}), ui::ButtonStyle::Round,
                                   ui::IconPicture(ui::Icon::Close), "BigMapClose");
    close.onClick.AddListener([&map] { map.BigMap(false); });
    // Comes after the canvas's last button is made, since it is handed the canvas and not the
    // single buttons.
    AddButtonClicks(canvas.gameObject());
    big.SetActive(false);
}

void BuildOnFootScreens(Scene& scene, CanvasPlayer& cp) {
    Canvas& canvas = ui::MakeCanvas(scene, "PlayerCanvas", 12);
    cp.PlayerCanvas = &canvas.gameObject();
    // Made first and filling the screen, so the joystick and buttons made after it lie on top and
    // get their touches before it.
    DragArea& look = ui::MakeDragArea(canvas, ui::Fill(), "LookArea");
    look.onDrag.AddListener([&cp](const PointerEvent& e) { cp.OnDrag(e); });
    cp.joyMove = &ui::MakeJoystick(canvas, ui::BottomLeft({360, 360}, {90, 70}), "joyMove");
    Button& enter = ui::MakeButton(canvas, "", ui::BottomRight({220, 220}, {120, 90}), ui::ButtonStyle::Primary,
                                   ui::IconPicture(ui::Icon::Car), "enterButton");
    enter.onClick.AddListener([&cp] { cp.Enter(); });
    cp.enterButton = &enter.gameObject();
    Button& view = ui::MakeButton(canvas, "", ui::TopRight({120, 120}, {180, 170}), ui::ButtonStyle::Round,
                                  ui::IconPicture(ui::Icon::Video), "footCamera");
    view.onClick.AddListener([&cp] { cp.ToggleView(); });

    // Leaving the car is offered while driving, beside the pause button.
    Canvas& driving = ui::MakeCanvas(scene, "ExitCanvas", 11);
    // Sits on a canvas of its own because Enter switches PlayerCanvas off, and with it whatever is
    // on it. Enter shows this button and Exit hides it again.
    Button& exit = ui::MakeButton(driving, "", ui::TopRight({120, 120}, {180, 170}), ui::ButtonStyle::Round,
                                  ui::IconPicture(ui::Icon::Door), "exitButton");
    exit.onClick.AddListener([&cp] { cp.Exit(); });
    cp.exitButton = &exit.gameObject();
    AddButtonClicks(canvas.gameObject());
    AddButtonClicks(driving.gameObject());
}

}  // namespace tt
