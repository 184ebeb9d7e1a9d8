/*
 * Draws part models into textures, one per frame, and hands each texture to the images that ask
 * for it. A request creates one entry per model and puts the model in a queue. Update stages a
 * bare copy of the next model in front of a private camera, and the following Update marks that
 * picture ready, passes it on and stages another. An entry goes from Waiting to Drawing to Ready,
 * or to Failed when nothing can be drawn; a repaint sends a Ready entry back to Waiting.
 */
#include "garage/menus/part_pictures.h"

#include <algorithm>
#include <cmath>

#include "cars/wheel_mat.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace tt {

namespace {
// Culling masks hold one bit per layer, not the layer number: layer 9 gives 1 << 9 = 512.
constexpr std::uint32_t kPictureBit = 1u << kPartPictureLayer;
}  // namespace

void PartPictures::Start() {
    gameObject().layer = kPartPictureLayer;
    transform().localPosition = desc.studio;
    GameObject& cam = gameObject().scene().CreateObject("PartPictureCamera", &gameObject());
    cam.layer = kPartPictureLayer;
    camera_ = &cam.AddComponent<Camera>();
    camera_->orthographic = true;
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->backgroundColor = desc.background;
    camera_->cullingMask = kPictureBit;
    camera_->depth = -10;
    // The camera is on only while a copy is staged; Stage switches it on and Finish off.
    camera_->SetEnabled(false);
    // The light is a child of the camera, so it follows each new viewpoint Aim chooses and
    // keyLightAt stays relative to the view.
    GameObject& key = gameObject().scene().CreateObject("PartPictureLight", &cam);
    key.layer = kPartPictureLayer;
    key.transform().localPosition = desc.keyLightAt;
    auto& light = key.AddComponent<Light>();
    light.type = LightType::Point;
    light.shadows = LightShadows::None;
    light.intensity = desc.keyLightIntensity;
    light.range = 40;
}

// An existing entry is returned as it is and not queued again, so asking twice costs one drawing.
// Only a Waiting entry takes over the new description, as a picture being drawn or finished has
// already used the old one.
PartPictures::Entry& PartPictures::Add(const PartModel& m) {
    auto [it, fresh] = entries_.try_emplace(m.model);
    if (fresh) queue_.push_back(m.model);
    if (it->second.state == State::Waiting) it->second.model = m;  // the latest ask says how to draw it
    return it->second;
}

void PartPictures::Want(const PartModel& m) { Add(m); }

void PartPictures::Show(RawImage* picture, const PartModel& m, bool onShow) {
    if (!picture) return;
    Entry& e = Add(m);
    shown_[picture] = m.model;
    // Only a Ready picture can be out of date; a Waiting one will be drawn with the present
    // materials anyway. The entry keeps its drawn flag, so the old picture stays visible until the
    // new one replaces it.
    if (e.state == State::Ready && e.Repainted()) {
        e.state = State::Waiting;
        queue_.push_back(m.model);
    }
    Apply(picture, e);
    if (e.state == State::Waiting && onShow) {
        // Removing the model from both queues first keeps it queued once. With A, B, C waiting,
        // showing B and then A leaves B, A in shownFirst_ and C in queue_.
        for (auto* q : {&queue_, &shownFirst_}) q->erase(std::remove(q->begin(), q->end(), m.model), q->end());
        shownFirst_.push_back(m.model);
    }
}

// Goes by drawn rather than by state, so an image keeps the older picture during a redraw. Without
// a picture the image object is switched off.
void PartPictures::Apply(RawImage* picture, const Entry& e) const {
    const bool ready = e.drawn && e.target;
    picture->texture = ready ? e.target->id() : 0;
    picture->gameObject().SetActive(ready);
}

// Goes by state, unlike Apply: it returns null during a redraw although images still show the
// older picture.
const RenderTexture* PartPictures::Ready(TemplateRef model) const {
    auto it = entries_.find(model);
    return it != entries_.end() && it->second.state == State::Ready ? it->second.target.get() : nullptr;
}

PartPictures::Look PartPictures::LookOf(const Material& m) {
    return {&m, m.color, m.metallic(), m.glossiness(), m.mainTexture.get()};
}

bool PartPictures::Entry::Repainted() const {
    for (const Look& l : looks)
        if (!(LookOf(*l.material) == l)) return true;
    return false;
}

std::vector<const Mesh*> PartPictures::MeshesOf(TemplateRef model) const {
    auto it = entries_.find(model);
    return it == entries_.end() ? std::vector<const Mesh*>{} : it->second.meshes;
}

// Failed entries are not counted, so the number can reach zero even when some models build no
// mesh.
int PartPictures::waiting() const {
    int n = 0;
    for (const auto& [model, e] : entries_) n += e.state == State::Waiting || e.state == State::Drawing;
    return n;
}

void PartPictures::Update() {
    if (!camera_) return;
    Finish();
    // Models that fail are passed over within the same frame; the first one staged ends the loop.
    while (!shownFirst_.empty() || !queue_.empty()) {
        std::deque<TemplateRef>& q = shownFirst_.empty() ? queue_ : shownFirst_;
        TemplateRef next = q.front();
        q.pop_front();
        Entry& e = entries_[next];
        if (e.state != State::Waiting) continue;
        if (Stage(e)) break;
        // Failed is final: neither Add nor Show queues such an entry again, so the warning appears
        // once per model.
        e.state = State::Failed;
        Log::Warn("catalogue " + e.model.where + ": the model \"" + (next ? next->name : std::string("none")) +
                  "\" builds no mesh; its list item shows its label without a picture");
    }
}

// The picture staged last frame has been drawn: it is ready, and the copy goes.
void PartPictures::Finish() {
    if (!staged_) return;
    staged_->SetActive(false);
    Destroy(staged_);
    staged_ = nullptr;
    camera_->SetEnabled(false);
    auto it = entries_.find(drawing_);
    drawing_ = nullptr;
    if (it == entries_.end()) return;
    it->second.state = State::Ready;
    it->second.drawn = true;
    // Several images may show one model, and each gets the texture. An image that has since been
    // given another model is listed under that one and is left alone.
    for (const auto& [picture, model] : shown_)
        if (model == it->first) Apply(picture, it->second);
}

// Copies the model's renderers, without its behaviour or tags, onto the
// picture layer: nothing on the copy wakes, and the menus' look-ups by tag
// never find it. The model itself is built inactive and goes at once.
bool PartPictures::Stage(Entry& e) {
    if (!e.model.model) return false;
    GameObject& probe = gameObject().scene().CreateObject("PartPictureProbe");
    probe.SetActive(false);
    // Built at the origin without rotation under an unparented probe, so the world transforms
    // CopyRenderers reads are also positions in the part's own space.
    GameObject& built = Instantiate(e.model.model, {}, Quat(1, 0, 0, 0), &probe);
    // The rims colour must be loaded before the renderers are copied, because the copies take over
    // the materials set at that moment.
    if (e.model.rims)
        if (auto* mat = built.GetComponent<WheelMat>()) mat->LoadColor(e.model.rims);
    GameObject& stage = gameObject().scene().CreateObject("PartPicture", &gameObject());
    stage.layer = kPartPictureLayer;
    Bounds box;
    const bool any = CopyRenderers(built, stage, e, box);
    const bool wheel = built.GetComponent<WheelMat>() != nullptr;
    Destroy(&probe);
    if (!any) {
        Destroy(&stage);
        return false;
    }
    // Repeated for each picture, so cameras created since the last one are covered too.
    HideFromOtherCameras();
    // A redraw reuses the existing target, so a model has one texture however often it is
    // repainted.
    if (!e.target) e.target = std::make_shared<RenderTexture>(desc.widthPx, desc.heightPx);
    e.state = State::Drawing;
    camera_->targetTexture = e.target;
    Aim(box, wheel);
    camera_->SetEnabled(true);
    staged_ = &stage;
    drawing_ = e.model.model;
    return true;
}

// Copies of the built model's renderers under `stage`, with the box around
// them (stage space); false when it has no mesh to draw.
bool PartPictures::CopyRenderers(GameObject& built, GameObject& stage, Entry& e, Bounds& box) {
    bool any = false;
    e.meshes.clear();
    e.looks.clear();
    for (MeshRenderer* r : built.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!r->mesh || r->mesh->vertexCount() == 0 || r->sharedMaterials.empty()) continue;
        GameObject& o = gameObject().scene().CreateObject(r->gameObject().name, &stage);
        o.layer = kPartPictureLayer;
        // The hierarchy is flattened: each copy hangs directly under the stage and carries its
        // full world transform as its local one.
        o.transform().localPosition = r->transform().position();
        o.transform().localRotation = r->transform().rotation();
        o.transform().localScale = r->transform().lossyScale();
        auto& copy = o.AddComponent<MeshRenderer>(r->mesh, r->sharedMaterials);
        copy.castShadows = copy.receiveShadows = false;
        Bounds b = r->mesh->bounds().Transformed(o.transform().LocalMatrix());
        if (any) box.Encapsulate(b);
        else box = b;
        any = true;
        e.meshes.push_back(r->mesh.get());
        for (const MaterialRef& m : r->sharedMaterials)
            if (m) e.looks.push_back(LookOf(*m));
    }
    return any;
}

// A three-quarter view from the side of the car the part sits on (a wheel
// face on), framed so the part spans the picture.
void PartPictures::Aim(const Bounds& local, bool wheel) {
    // The box is in stage space and the stage sits at desc.studio, so adding the two gives world
    // space. This holds as long as desc.studio is not changed after Start.
    const Vec3 centre = desc.studio + local.center;
    Vec3 from = wheel ? desc.wheelView : desc.partView;
    // Mirrors the view to the part's own side and end. A part at x = -0.8, z = -2 turns the
    // default (1, 0.55, 1.3) into (-1, 0.55, -1.3); a centred part counts as x = -1.
    if (!wheel) from *= Vec3(local.center.x > 0.05f ? 1 : -1, 1, local.center.z >= 0 ? 1 : -1);
    from = glm::normalize(from);
    const float radius = std::max(glm::length(local.extents), 0.05f);
    Transform& t = camera_->transform();
    // Keeps the box between the clip planes set below. With radius 1 the camera stands 4 away, the
    // box lies between 3 and 5, and the planes are at 0.05 and 8.
    t.SetPosition(centre + from * (radius * 3 + 1));
    t.LookAt(centre);
    // Fit the box's corners as the camera sees them.
    const Mat4 view = camera_->worldToCameraMatrix();
    Vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs of x, y and z: i = 5 gives (1, -1, 1).
        Vec3 c = centre + local.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vec3 v = Vec3(view * Vec4(c, 1));
        lo = glm::min(lo, Vec2(v)), hi = glm::max(hi, Vec2(v));
    }
    const Vec2 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    t.SetPosition(t.position() + t.right() * mid.x + t.up() * mid.y);
    const float aspect = static_cast<float>(desc.widthPx) / static_cast<float>(desc.heightPx);
    // The size is half the visible height, so the half width is divided by the aspect. At 256 x
    // 100 (2.56), half = (1.28, 0.3) gives max(0.3, 0.5) / 0.88, about 0.57: the width decides and
    // fills 88 percent.
    camera_->orthographicSize = std::max({half.y, half.x / aspect, 0.01f}) / desc.fill;
    camera_->nearClipPlane = 0.05f;
    camera_->farClipPlane = radius * 6 + 2;
}

void PartPictures::HideFromOtherCameras() {
    engine().ForEachObject([&](GameObject& o) {
        for (Camera* c : o.GetComponents<Camera>())
            if (c != camera_) c->cullingMask &= ~kPictureBit;
    });
}

// The pictures go with the workshop (the items showing them go with it too):
// their textures are freed here.
void PartPictures::OnDestroy() {
    // The camera and the staged copy are children, gone already.
    camera_ = nullptr;
    staged_ = nullptr;
    shown_.clear();
    entries_.clear();
    queue_.clear();
    shownFirst_.clear();
}

}  // namespace tt
