// The renderer's shaders, kept to what GLSL ES 3.00 allows.
#include "platform/render/gl_internal.h"

namespace tt::gl {

#define TT_GLSL(...) #__VA_ARGS__

// Sky gradient, shared by the sky and by reflections.
static const char* const kSkyFunctions = TT_GLSL(
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
vec3 skyColor(vec3 d, float sunSharpness) {
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, pow(clamp(y, 0.0, 1.0), 0.55))
                      : mix(uSkyHorizon, uSkyGround, clamp(pow(-y, 0.4) * 1.6, 0.0, 1.0));
    float s = max(dot(d, uToSun), 0.0);
    c += uSunColor * (pow(s, 8.0) * 0.12 + pow(s, sunSharpness) * 0.6);
    return c;
}
// Keeps colours up to 0.8 exactly as given and rolls off above, so bright
// highlights do not clip to flat white.
vec3 finish(vec3 c) {
    vec3 hi = 0.8 + 0.2 * (1.0 - exp(-(c - 0.8) * 5.0));
    c = mix(c, hi, step(0.8, c));
    return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
}
);

// Per-instance data of every instanced mesh draw (see InstanceData): the
// model matrix, the normal matrix and the surface colour.
static const char* const kInstancePrelude = TT_GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNrm0;
layout(location = 9) in vec3 aNrm1;
layout(location = 10) in vec3 aNrm2;
layout(location = 11) in vec4 aTint;
mat4 instanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }
);

static std::string Join(const char* a, const char* b) { return std::string(a) + "\n" + b; }

const char* Shaders::SkyFunctions() { return kSkyFunctions; }
const char* Shaders::InstancePrelude() { return kInstancePrelude; }

const char* Shaders::DepthVertex() {
    static const std::string s = Join(kInstancePrelude, TT_GLSL(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (instanceModel() * vec4(aPos, 1.0)); }
));
    return s.c_str();
}

const char* Shaders::DepthFragment() {
    return TT_GLSL(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
);
}

const char* Shaders::SkyVertex() {
    return TT_GLSL(
out vec2 vNdc;
void main() {
    // One triangle over the whole view, at the far plane.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
);
}

const char* Shaders::SkyFragment() {
    static const std::string s = Join(kSkyFunctions, TT_GLSL(
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform float uSunCos;
uniform vec4 uBelow;  // rgb: what lies under the horizon far away; a: 1 with fog
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 c = skyColor(d, 600.0);
    // With fog the ground melts into it at the horizon: no band under it.
    if (uBelow.a > 0.5 && d.y < 0.0) c = mix(c, uBelow.rgb, clamp(-d.y * 40.0, 0.0, 1.0));
    float s = dot(d, uToSun);
    c += uSunColor * 4.0 * smoothstep(uSunCos, mix(uSunCos, 1.0, 0.35), s);
    fragColor = vec4(finish(c), 1.0);
}
));
    return s.c_str();
}

const char* Shaders::FlareVertex() {
    return TT_GLSL(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 v = uView * vec4(aCentre, 1.0);
    v.xy += aCorner * aSize * 0.5;
    // Pulled towards the camera so the lamp's own housing does not hide it.
    v.z -= min(aSize * 0.5, max(v.z - 0.05, 0.0));
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uProj * v;
}
);
}

const char* Shaders::FlareFragment() {
    return TT_GLSL(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float glow = exp(-r2 * 9.0) * 0.9 + exp(-r2 * 40.0) * 1.5;
    float streak = exp(-abs(vCorner.y) * 60.0) * exp(-abs(vCorner.x) * 3.0) * 0.5;
    float a = (glow + streak) * vColor.a * (1.0 - smoothstep(0.8, 1.0, sqrt(r2)));
    fragColor = vec4(mix(vColor.rgb, vec3(1.0), clamp(exp(-r2 * 40.0), 0.0, 1.0)) * a, 1.0);
}
);
}

const char* Shaders::EdgeFilterVertex() {
    return TT_GLSL(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
);
}

// A fast approximate antialiasing pass over the finished picture (after
// Lottes' FXAA): four taps between the pixel's diagonal neighbours find the
// local contrast; where it is low (most of the picture) the pixel is kept as
// it is, and only across an edge are four more taps blended along it. It
// also scales the view up to the window.
const char* Shaders::EdgeFilterFragment() {
    return TT_GLSL(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uScene, vUv).rgb;
    float lNW = luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float lNE = luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float lSW = luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float lSE = luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float lM = luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.05, lMax * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lB = luma(b);
    fragColor = vec4(lB < lMin || lB > lMax ? a : b, 1.0);
}
);
}

const char* Shaders::UiVertex() {
    return TT_GLSL(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform int uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uFlipV != 0 ? vec2(aUv.x, 1.0 - aUv.y) : aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
);
}

const char* Shaders::UiFragment() {
    return TT_GLSL(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
);
}

}  // namespace tt::gl
