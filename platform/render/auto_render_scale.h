// The automatic render scale: the 3D view is drawn at the window's own size
// while frames keep within the budget, and at a smaller scale while they run
// long. Decisions use the median of a window of frames and a band on each
// side of the budget, so the scale does not flicker between two steps. What
// a step gives is learnt from the frames on each side of the last change: a
// frame slow for its physics or a scene being built does not get faster with
// fewer pixels, so the view is not made blurry for nothing; where no step
// keeps the budget, the scale goes only as low as still pays.
#pragma once

#include <vector>

namespace tt {

struct AutoRenderScaleDesc {
    float budgetMs = 33.3f;  // one frame at 30 frames a second
    float slowBand = 1.2f;   // step down once the median passes budget × this
    float fastBand = 0.8f;   // step up once the next step's predicted time is under budget × this
    // Where no step keeps the budget: the largest step within this factor of
    // the lowest step's predicted time (much of the gain, little of the blur).
    float kneeBand = 1.5f;
    int windowFrames = 40;   // frames measured for each decision
    int settleFrames = 10;   // frames left unmeasured after a change (the view's targets are made again)
    // Linear scales of the window's size, largest first; the last is the
    // lowest resolution step (a quarter).
    std::vector<float> scales = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.25f};
};

class AutoRenderScale {
public:
    explicit AutoRenderScale(AutoRenderScaleDesc desc = {});

    // One frame's time in milliseconds; true when the scale changed.
    bool AddFrame(float frameMs);
    // Forgets what was measured and learnt (a new scene costs what it costs).
    void Restart();

    int step() const { return step_; }
    float scale() const { return desc_.scales[static_cast<std::size_t>(step_)]; }
    // The median frame time that made the last change.
    float lastMedianMs() const { return lastMedian_; }

private:
    bool Decide(float frameMs);
    float Pixels(int step) const { return desc_.scales[step] * desc_.scales[step]; }

    AutoRenderScaleDesc desc_;
    std::vector<float> frames_;
    int step_ = 0;
    int settle_ = 0;
    float lastMedian_ = 0;
    // Milliseconds a frame gains per share of the window's pixels given up,
    // once a change has shown it; before that every millisecond is the pixels'.
    bool learnt_ = false;
    float msPerPixels_ = 0;
    bool changed_ = false;  // the last decision changed the step: learn from the next
    float changedFromPixels_ = 0, changedFromMs_ = 0;
};

}  // namespace tt
