#include "platform/render/auto_render_scale.h"

#include <algorithm>
#include <cassert>

namespace tt {

AutoRenderScale::AutoRenderScale(AutoRenderScaleDesc desc) : desc_(std::move(desc)) {
    assert(!desc_.scales.empty() && "give the automatic render scale at least one scale");
    assert(desc_.fastBand < 1.0f && desc_.slowBand > 1.0f && "the bands must lie on each side of the budget");
    samples_.reserve(static_cast<std::size_t>(desc_.windowFrames));
}

void AutoRenderScale::Restart() {
    samples_.clear();
    settle_ = desc_.settleFrames;
    floor_ = -1;
    downFrom_ = -1;
}

float AutoRenderScale::Median() {
    std::vector<float> v = samples_;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

bool AutoRenderScale::AddFrame(float ms) {
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    samples_.push_back(ms);
    if (static_cast<int>(samples_.size()) < desc_.windowFrames) return false;
    float median = Median();
    samples_.clear();
    if (!Decide(median)) return false;
    lastMedian_ = median;
    settle_ = desc_.settleFrames;
    return true;
}

bool AutoRenderScale::Decide(float median) {
    const int last = static_cast<int>(desc_.scales.size()) - 1;
    auto pixels = [&](int step) { return desc_.scales[step] * desc_.scales[step]; };
    if (downFrom_ >= 0) {
        // Judge the last step down: a third of the time the pixels promised is the least it must give.
        float promised = lastMedian_ * (1.0f - pixels(step_) / pixels(downFrom_));
        int from = downFrom_;
        downFrom_ = -1;
        if (lastMedian_ - median < promised / 3.0f) {
            floor_ = from;
            step_ = from;
            return true;
        }
    }
    int lowest = floor_ >= 0 ? floor_ : last;
    if (median > desc_.budgetMs * desc_.slowBand && step_ < lowest) {
        // Straight to the largest step predicted to fit the budget, at least one down.
        int to = step_ + 1;
        while (to < lowest && median * pixels(to) / pixels(step_) > desc_.budgetMs) ++to;
        downFrom_ = step_;
        step_ = to;
        return true;
    }
    if (step_ > 0 && median * pixels(step_ - 1) / pixels(step_) < desc_.budgetMs * desc_.fastBand) {
        --step_;
        return true;
    }
    return false;
}

}  // namespace tt
