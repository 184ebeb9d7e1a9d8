// The automatic render scale: the 3D view is drawn at the window's own size
// while frames keep within the budget, and at a smaller scale while they run
// long. Decisions use the median of a window of frames and a band on each
// side of the budget, so the scale does not flicker between two steps.
#pragma once

#include <vector>

namespace tt {

struct AutoRenderScaleDesc {
    float budgetMs = 33.3f;  // one frame at 30 frames a second
    float slowBand = 1.2f;   // step down once the median passes budget × this
    float fastBand = 0.8f;   // step up once the next step's predicted time is under budget × this
    int windowFrames = 30;   // frames measured for each decision
    int settleFrames = 10;   // frames left unmeasured after a change (the view's targets are made again)
    // Linear scales of the window's size, largest first; the last is the
    // lowest resolution step (a quarter).
    std::vector<float> scales = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.25f};
};

class AutoRenderScale {
public:
    explicit AutoRenderScale(AutoRenderScaleDesc desc = {});

    // One frame's time in milliseconds; true when the scale changed.
    bool AddFrame(float ms);
    // Forgets what was measured (a new scene draws something else).
    void Restart();

    int step() const { return step_; }
    float scale() const { return desc_.scales[static_cast<std::size_t>(step_)]; }
    // The median that made the last change.
    float lastMedianMs() const { return lastMedian_; }

private:
    float Median();
    bool Decide(float median);

    AutoRenderScaleDesc desc_;
    std::vector<float> samples_;
    int step_ = 0;
    int settle_ = 0;
    // A step down that did not make frames faster: the cost is not in the
    // pixels, so the scale goes back and stays at or above it until Restart.
    int floor_ = -1;
    int downFrom_ = -1;  // the step left by the last step down, until judged
    float lastMedian_ = 0;
};

}  // namespace tt
