/*
 * Puts an advert on a canvas of its own and runs it to its end. Present builds the picture, texts
 * and buttons, hangs an AdScreen on the root object and holds the engine's time; AdScreen then
 * counts real seconds, reports Completed when the countdown is full and calls Finish after a short
 * end card. The close button calls Finish at once. A non-null root_ means a video is up, end card
 * included, and done_ is emptied by the first report, so a later one tells nobody.
 */
#include "platform/ads/ad_overlay.h"

#include <cmath>

#include "platform/ads/ad_art.h"
#include "platform/core/object.h"
#include "platform/ui/builder.h"

namespace tt::ads {
namespace {
// A box whose left edge sits at a fraction of the advert's width.
ui::Layout LeftAt(float x, float y, Vec2 size) {
    ui::Layout l = ui::At({x, y}, size);
    l.pivot = {0, 0.5f};
    return l;
}
}  // namespace

// Runs the countdown on the overlay's canvas, in real time: the game is
// paused underneath.
class AdScreen : public Component {
public:
    AdOverlay* overlay = nullptr;
    float total = 10, elapsed = 0, endCard = 0;
    bool completed = false;
    Text* countdown = nullptr;
    Image* bar = nullptr;
    AdArt* art = nullptr;
    Button* close = nullptr;
    Button* learnMore = nullptr;

    // Runs in two phases, split by completed: first the countdown fills the bar, then the end card
    // waits. The tyre spins through both.
    void Update() override {
        float dt = engine().time().unscaledDeltaTime;
        art->spin += dt * 240;
        if (completed) {
            endCard += dt;
            // The reward was reported when the countdown filled, so this call only takes the
            // screen away. Closing during the end card is likewise too late to turn a watched
            // video into a closed one.
            if (endCard >= 2.5f) overlay->Finish(VideoEnd::Completed);
            return;
        }
        elapsed += dt;
        bar->fillAmount = std::min(1.0f, elapsed / total);
        if (elapsed >= total) {
            completed = true;
            countdown->text = "Reward earned!";
            countdown->color = ui::theme().success;
            overlay->Report(VideoEnd::Completed);
            return;
        }
        // Rounds up, so the text never shows 0: with a total of 12 and 11.4 elapsed, 0.6 is left
        // and reads as 1 s.
        countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(total - elapsed))) + " s";
    }
};

// Going away with a video still up removes the screen and lets go of time, but done_ is not
// called. Without a current engine there is nothing left to clean up, and engine_ must not be
// touched.
AdOverlay::~AdOverlay() {
    if (!root_ || !Engine::HasCurrent()) return;
    Destroy(root_);
    engine_.ReleaseTime(this);
}

bool AdOverlay::Present(const std::string& network, float seconds, std::function<void(VideoEnd)> done,
                        std::function<void()> clicked) {
    // Refuses a second video while one is up. A callback run by the Completed report still finds
    // root_ set, so it cannot start the next video from there.
    if (root_ || !done) return false;
    done_ = std::move(done);
    const ui::Theme& theme = ui::theme();

    Canvas& canvas = ui::MakeCanvas(engine_.persistentScene(), "AdCanvas (" + network + ")", 1000);
    root_ = &canvas.gameObject();
    DontDestroyOnLoad(root_);  // a scene change under the video must not end it
    ui::MakeImage(canvas, ui::Fill(), nullptr, Color{0.01f, 0.01f, 0.02f, 0.97f}, "Backdrop");

    GameObject& frame = ui::MakeRect(canvas, ui::Fill(70, 110, 70, 120), "Advert");
    auto& art = ui::MakeRect(frame, ui::Fill(), "Art").AddComponent<AdArt>();
    ui::MakeText(frame, "THUNDERGRIP", LeftAt(0.06f, 0.70f, {900, 170}),
                 {.size = theme.fontHuge * 1.2f, .bold = true, .align = TextAlign::MiddleLeft,
                  .color = theme.accent, .shadow = true});
    ui::MakeText(frame, "Tyres that hold the road\nwhen the city doesn't.", LeftAt(0.06f, 0.47f, {880, 180}),
                 {.size = theme.fontTitle * 0.8f, .align = TextAlign::UpperLeft, .shadow = true});
    ui::MakeText(frame, "Fitted at every Torque Town workshop.", LeftAt(0.06f, 0.30f, {880, 60}),
                 {.size = theme.fontBody, .align = TextAlign::MiddleLeft, .color = theme.textDim});
    Button& learn = ui::MakeButton(frame, "Learn more", LeftAt(0.06f, 0.14f, {380, 110}));
    if (clicked) learn.onClick.AddListener(clicked);

    ui::MakeText(canvas, "Advertisement", ui::TopLeft({500, 80}, {70, 22}),
                 {.size = theme.fontSmall, .align = TextAlign::MiddleLeft, .color = theme.textDim});
    Text& countdown = ui::MakeText(canvas, "", ui::Top({600, 80}, 22), {.size = theme.fontBody, .bold = true});
    Button& close = ui::MakeButton(canvas, "", ui::TopRight({96, 96}, {40, 14}), ui::ButtonStyle::Round,
                                   ui::IconPicture(ui::Icon::Close), "Close");
    Image& bar = ui::MakeFillBar(canvas, ui::BottomStrip(16, 60), 0, theme.accent, "Progress");

    auto& screen = root_->AddComponent<AdScreen>();
    screen.overlay = this;
    // At least one second, which also keeps the division by total in Update away from zero: 0.2
    // becomes 1.
    screen.total = std::max(1.0f, seconds);
    screen.countdown = &countdown;
    screen.bar = &bar;
    screen.art = &art;
    screen.close = &close;
    screen.learnMore = &learn;
    countdown.text = "Reward in " + std::to_string(static_cast<int>(std::ceil(screen.total))) + " s";
    close.onClick.AddListener([this] { Finish(VideoEnd::Closed); });

    engine_.HoldTime(this);
    return true;
}

void AdOverlay::Report(VideoEnd end) {
    // Empties done_ before calling, so the callback runs once and may itself store a new one
    // through Present.
    if (auto done = std::exchange(done_, {})) done(end);
}

void AdOverlay::Finish(VideoEnd end) {
    if (!root_) return;
    // Cleared before the report, because Present turns down a new video while root_ is set.
    GameObject* root = std::exchange(root_, nullptr);
    Destroy(root);
    // Lets go of the game; a pause panel opened meanwhile still holds it.
    engine_.ReleaseTime(this);
    Report(end);  // after the screen is gone, so a new video may follow at once
}

Button* AdOverlay::closeButton() const {
    if (!root_) return nullptr;
    auto* s = root_->GetComponent<AdScreen>();
    return s ? s->close : nullptr;
}

Button* AdOverlay::learnMoreButton() const {
    if (!root_) return nullptr;
    auto* s = root_->GetComponent<AdScreen>();
    return s ? s->learnMore : nullptr;
}

// Stays at 0 through the end card, and is 0 when nothing shows.
float AdOverlay::secondsLeft() const {
    if (!root_) return 0;
    auto* s = root_->GetComponent<AdScreen>();
    return s ? std::max(0.0f, s->total - s->elapsed) : 0;
}

}  // namespace tt::ads
