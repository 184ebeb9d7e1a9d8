/*
 * Turns a camera's transform, lens fields and view rectangle into matrices, and converts points
 * and rays between world, viewport and window. Points go forward through the view and then the
 * projection matrix, and rays come back through the inverse of the same product, so drawing and
 * picking agree. Cameras join a shared registry while enabled, and render textures sit in a map by
 * id so that a plain number can stand for one.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <map>

#include "platform/core/object.h"
#include "platform/render/quality.h"
#include "platform/render/render_registry.h"

namespace tt {
namespace {

// Never destroyed: shared materials holding a render texture die after it at exit.
std::map<std::uint32_t, RenderTexture*>& Targets() {
    static auto* t = new std::map<std::uint32_t, RenderTexture*>;
    return *t;
}
// Starts at 1 because a draw command uses 0 for "no render texture".
std::uint32_t nextTargetId = 1;

}  // namespace

RenderTexture::RenderTexture(int w, int h) : width_(std::max(w, 1)), height_(std::max(h, 1)), id_(nextTargetId++) {
    Targets()[id_] = this;
}

RenderTexture::~RenderTexture() { Targets().erase(id_); }

// Gives a borrowed pointer, or null for an id whose texture is already destroyed.
RenderTexture* RenderTexture::FromId(std::uint32_t id) {
    auto it = Targets().find(id);
    return it == Targets().end() ? nullptr : it->second;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry<Camera>::list()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        // Only the fallback skips texture cameras; a tagged camera wins even if it draws into a
        // texture.
        if (!first && !c->targetTexture) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderRegistry<Camera>::list(); }

int Camera::pixelWidth() const {
    int w = targetTexture ? targetTexture->width() : Screen::width();
    // Rounds to the nearest pixel; the floor of 1 keeps aspect() from dividing by zero.
    return std::max(1, int(w * rect.width + 0.5f));
}
int Camera::pixelHeight() const {
    int h = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, int(h * rect.height + 0.5f));
}
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
    // Rotation and position only: a scaled parent must not squash the view.
    Mat4 m = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-3f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 v = worldToCameraMatrix() * Vec4(world, 1);
    Vec4 c = projectionMatrix() * v;
    // Keeps the division finite for a point level with the camera. Behind a perspective camera w
    // is negative and x, y come out mirrored, so check that z is positive before using them.
    float w = std::fabs(c.w) > 1e-9f ? c.w : 1e-9f;
    return {c.x / w * 0.5f + 0.5f, c.y / w * 0.5f + 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 vp = WorldToViewportPoint(world);
    Resolution win = Screen::currentResolution();
    float px = (rect.x + vp.x * rect.width) * win.width;
    float py = (rect.y + vp.y * rect.height) * win.height;
    // Flips y to the top left origin: in a 720 pixel high window with a full rect, viewport y 0.75
    // gives py 540 and returns 180.
    return {px, win.height - py, vp.z};
}

Ray Camera::ViewportPointToRay(const Vec2& vp) const {
    Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vec2 ndc = vp * 2.0f - 1.0f;
    // Depth -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
    // camera; this also suits orthographic views.
    Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
    Vec3 p0 = Vec3(a) / a.w, p1 = Vec3(b) / b.w;
    return {p0, glm::normalize(p1 - p0)};
}

Ray Camera::ScreenPointToRay(const Vec2& px) const {
    Resolution win = Screen::currentResolution();
    float fx = px.x / std::max(1, win.width), fy = 1.0f - px.y / std::max(1, win.height);
    // Undoes WorldToScreenPoint: with rect.x and rect.width both 0.5, pixel 960 of 1280 is 0.75 of
    // the window and 0.5 of the view.
    return ViewportPointToRay({(fx - rect.x) / std::max(rect.width, 1e-6f), (fy - rect.y) / std::max(rect.height, 1e-6f)});
}

void Camera::OnEnable() { RenderRegistry<Camera>::Add(this); }
void Camera::OnDisable() { RenderRegistry<Camera>::Remove(this); }
void Camera::OnDestroy() { RenderRegistry<Camera>::Remove(this); }

}  // namespace tt
