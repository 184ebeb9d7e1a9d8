// Internal: draws a FramePlan with GL — the sun's shadow map, every camera's
// view, the interface — into targets sized by the quality settings.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/render/frame_plan.h"
#include "platform/render/gl_internal.h"
#include "platform/render/draw_list.h"

namespace tt::gl {

class Backend {
public:
    bool Init(std::string* error);
    ~Backend();
    // Returns the interface's draw calls.
    int Render(const FramePlan& plan, const UiDrawList* ui, int windowW, int windowH, int sceneW, int sceneH);
    void OnSceneUnloaded() { res_->FreePictures(); }

private:
    void RenderShadow(const FramePlan& plan);
    void RenderView(const FramePlan& plan, const ViewPlan& v, GLuint fbo);
    void SetViewUniforms(Program& p, const FramePlan& plan, const ViewPlan& v);
    void SetLitViewUniforms(Program& p);
    // Binds the lit variant for those features, its view's uniforms set.
    Program& UseLit(unsigned features);
    // The variant, compiled on its first use.
    Program& LitProgram(unsigned features);
    bool BuildLit(unsigned features, std::string* error);
    void WarmUpOneVariant();
    struct MaterialTexture {
        GLuint texture;
        bool renderTarget;
    };
    MaterialTexture TextureOf(const Material& m);
    unsigned FeaturesFor(const tt::DrawBatch& b, const MaterialTexture& t) const;
    void SetMaterial(Program& p, const Material& m, const MaterialTexture& t);
    void DrawBatch(const tt::DrawBatch& b);
    void DrawFlares(const ViewPlan& v);
    int DrawUi(const UiDrawList& ui, int w, int h);
    void EnsureMainTargets(int sceneW, int sceneH, int windowW, int windowH);
    // Puts the finished view on the window: scaled, resolved, edge-filtered.
    void PresentView(int sceneW, int sceneH, int windowW, int windowH);

    std::unique_ptr<Resources> res_;
    std::array<Program, LitFeatures::kAll + 1> lit_;  // built for each normalised set of features
    std::array<bool, LitFeatures::kAll + 1> litTried_{};  // compiled, or failed and said so
    unsigned warmUpNext_ = 0;
    std::array<unsigned, LitFeatures::kAll + 1> litViewStamp_{};
    unsigned viewStamp_ = 0;  // counts the views drawn; a program whose stamp differs needs the view's uniforms
    Program* currentLit_ = nullptr;
    const FramePlan* plan_ = nullptr;  // the view being drawn
    const ViewPlan* view_ = nullptr;
    unsigned viewFeatures_ = 0;  // shadows and lights of the view being drawn
    Program depth_, sky_, flare_, ui_, edgeFilter_;
    GLuint emptyVao_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    ShadowQuality shadowFilter_ = ShadowQuality::Disable;
    Target main_, resolve_;
    int mainSamples_ = -1;
    int failed_[3] = {0, 0, -1};  // the main target that could not be made
    int maxSamples_ = 0;
    GLuint flareVao_ = 0, flareVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    const Material* boundMaterial_ = nullptr;
    std::uint32_t drawingInto_ = 0;  // the render texture of the view being drawn
};

}  // namespace tt::gl
