#include "platform/render/auto_render_scale.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tt {

AutoRenderScale::AutoRenderScale(AutoRenderScaleDesc desc) : desc_(std::move(desc)) {
    assert(!desc_.scales.empty() && "give the automatic render scale at least one scale");
    assert(desc_.fastBand < 1.0f && desc_.slowBand > 1.0f && "the bands must lie on each side of the budget");
}

void AutoRenderScale::Restart() {
    frames_.clear();
    settle_ = desc_.settleFrames;
    learnt_ = changed_ = false;
}

bool AutoRenderScale::AddFrame(float frameMs) {
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    frames_.push_back(frameMs);
    if (static_cast<int>(frames_.size()) < desc_.windowFrames) return false;
    std::nth_element(frames_.begin(), frames_.begin() + frames_.size() / 2, frames_.end());
    float median = frames_[frames_.size() / 2];
    frames_.clear();
    if (!Decide(median)) return false;
    lastMedian_ = median;
    settle_ = desc_.settleFrames;
    return true;
}

bool AutoRenderScale::Decide(float frameMs) {
    const int last = static_cast<int>(desc_.scales.size()) - 1;
    const float pixels = Pixels(step_);
    if (changed_) {
        changed_ = false;
        if (std::fabs(changedFromPixels_ - pixels) > 0.02f) {
            float seen = std::max(0.0f, (changedFromMs_ - frameMs) / (changedFromPixels_ - pixels));
            // Each change is one noisy look: half of the new, half of what was known.
            msPerPixels_ = learnt_ ? 0.5f * (msPerPixels_ + seen) : seen;
            learnt_ = true;
        }
    }
    const float slope = learnt_ ? msPerPixels_ : frameMs / pixels;
    auto predicted = [&](int step) { return frameMs + slope * (Pixels(step) - pixels); };
    // The budget, or where no step keeps it, nearly all that fewer pixels can give.
    const float goal = std::max(desc_.budgetMs, desc_.kneeBand * predicted(last));
    int ideal = 0;
    while (ideal < last && predicted(ideal) > goal) ++ideal;
    int to = step_;
    if (ideal > step_ && frameMs > desc_.budgetMs * desc_.slowBand) {
        to = ideal;
    } else if (ideal < step_) {
        // Within the budget the band holds the step. Past it the same band
        // under the goal, or a step up that costs next to nothing (a frame
        // slow for other reasons than its pixels).
        float upGoal = goal > desc_.budgetMs ? std::max(goal * desc_.fastBand, frameMs * 1.05f)
                                             : desc_.budgetMs * desc_.fastBand;
        if (predicted(step_ - 1) < upGoal) to = step_ - 1;
    }
    if (to == step_) return false;
    changed_ = true;
    changedFromPixels_ = pixels;
    changedFromMs_ = frameMs;
    step_ = to;
    return true;
}

}  // namespace tt
