// Small pictures of the parts in the workshop's model lists. Each is drawn
// once from the part's own model by a camera of its own into a texture that
// lasts as long as the workshop: one picture a frame, those of the list on
// show first, so the workshop opens without waiting for any. An item shows its
// label alone until its picture is ready, and for good when its model builds
// no mesh (logged with the catalogue entry).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt {

class Mesh;
class RawImage;

// Only the picture camera draws this layer; every other camera leaves it out.
inline constexpr int kPartPictureLayer = 9;

struct PartPictureDesc {
    int widthPx = 256, heightPx = 100;  // the item's picture area has this shape
    Color background = Color::FromHex(0xDCE1E8);
    Vec3 studio{0, -300, 600};  // far out of the workshop's sight
    float fill = 0.88f;         // share of the picture's width or height the part spans
    // Where the camera looks from, towards the part (car space; x and z turn
    // to the side and the end of the car the part sits on): a three-quarter
    // view from above; a wheel face on, a little turned.
    Vec3 partView{1, 0.55f, 1.3f};
    Vec3 wheelView{1, 0.2f, 0.35f};
    // A key light beside the camera (camera space, metres): the workshop's
    // lamps are far away.
    Vec3 keyLightAt{-1.5f, 2, 0};
    float keyLightIntensity = 0.9f;
};

// What a picture is made of: the model, where it is authored (for the log)
// and, for a wheel, the car's rims material its rims are drawn with.
struct PartModel {
    TemplateRef model = nullptr;
    std::string where;
    MaterialRef rims;
};

class PartPictures : public Component {
public:
    PartPictureDesc desc;

    // Makes the model's picture in its turn.
    void Want(const PartModel& m);
    // `picture` shows the model's picture once it is ready, hidden until
    // then; made next when the item is on show (`onShow`), else in its turn.
    void Show(RawImage* picture, const PartModel& m, bool onShow = true);

    // The model's picture once it is drawn; null before and for a model without a mesh.
    const RenderTexture* Ready(TemplateRef model) const;
    // The meshes the model's picture was drawn from.
    std::vector<const Mesh*> MeshesOf(TemplateRef model) const;
    // Pictures still to make.
    int waiting() const;
    const Camera* camera() const { return camera_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class State { Waiting, Drawing, Ready, Failed };
    // A material as the picture shows it: a repaint since (the paint menu,
    // the boxes' colour page) draws the picture again when its item shows.
    struct Look {
        const Material* material;
        Color color;
        float metallic, glossiness;
        const Picture* texture;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(const Material& m);
    struct Entry {
        PartModel model;
        State state = State::Waiting;
        RenderTextureRef target;
        bool drawn = false;  // the target holds a picture (an older one while it is drawn again)
        std::vector<const Mesh*> meshes;
        std::vector<Look> looks;
        bool Repainted() const;
    };
    Entry& Add(const PartModel& m);
    void Finish();
    bool Stage(Entry& e);
    bool CopyRenderers(GameObject& built, GameObject& stage, Entry& e, Bounds& box);
    void Aim(const Bounds& box, bool wheel);
    void Apply(RawImage* picture, const Entry& e) const;
    void HideFromOtherCameras();

    std::map<TemplateRef, Entry> entries_;
    std::deque<TemplateRef> queue_;
    std::deque<TemplateRef> shownFirst_;  // items on show, in their list's order
    std::map<RawImage*, TemplateRef> shown_;
    Camera* camera_ = nullptr;
    GameObject* staged_ = nullptr;
    TemplateRef drawing_ = nullptr;
};

}  // namespace tt
