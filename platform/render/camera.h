// Cameras and the textures they can draw into (the minimap, mirrors).
// Screen points are window pixels with the origin at the top left, as the
// interface uses them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

// A colour target a camera draws into; the interface shows it through
// UiDrawCommand::renderTexture = id().
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t id() const { return id_; }  // never 0
    static RenderTexture* FromId(std::uint32_t id);

private:
    int width_, height_;
    std::uint32_t id_;
};
using RenderTextureRef = std::shared_ptr<RenderTexture>;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;  // 0 … 1 of the target, origin bottom left
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in metres
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;                   // lower draws first
    std::uint32_t cullingMask = ~0u;   // bit n: objects on layer n
    ViewRect rect;
    RenderTextureRef targetTexture;

    // The enabled camera tagged "MainCamera", else the first screen camera.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    // Pixel size of what it draws into (its texture, or the screen's rendering size).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;  // maps camera space (+Z ahead) to GL clip space

    // x, y in window pixels (top left origin), z = metres in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // x, y in 0 … 1 of the view (bottom left origin), z = metres in front.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Ray ScreenPointToRay(const Vec2& pixel) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace tt
