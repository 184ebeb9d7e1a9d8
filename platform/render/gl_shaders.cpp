// The renderer's shaders, kept to what GLSL ES 3.00 allows.
#include "platform/render/gl_internal.h"

namespace tt::gl {

#define TT_GLSL(...) #__VA_ARGS__

// Sky gradient, shared by the sky and by reflections.
static const char* kSkyFunctions = TT_GLSL(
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
static const char* kInstancePrelude = TT_GLSL(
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

const char* Shaders::LitVertex() {
    static const std::string s = Join(kInstancePrelude, TT_GLSL(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uShadowVP;
uniform vec4 uTexST;
uniform float uShadowNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 w = instanceModel() * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(aNrm0, aNrm1, aNrm2) * aNormal);
    vWorld = w.xyz;
    vNormal = n;
    vUv = aUv * uTexST.xy + uTexST.zw;
    // The instance's surface colour (already linear) times the vertex colour.
    vColor = aTint * vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    vShadow = uShadowVP * vec4(w.xyz + n * uShadowNormalBias, 1.0);
    gl_Position = uViewProj * w;
}
));
    return s.c_str();
}

const char* Shaders::LitFragment() {
    static const std::string s = Join(kSkyFunctions, TT_GLSL(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
layout(location = 0) out vec4 fragColor;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uGloss;
uniform int uUnlit;
uniform sampler2D uTex;
uniform vec3 uCamPos;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform float uReflect;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec2 uShadowFade;
uniform int uReceive;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform float uLightInner[8];
uniform vec4 uFog;
uniform vec3 uFogColor;

const float PI = 3.14159265;

float sunShadow(float dist) {
    if (uShadowMode == 0 || uReceive == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.0015;
    float lit;
    if (uShadowMode == 1) {
        lit = texture(uShadowMap, p);
    } else {
        // Four filtered taps: a soft edge about three texels wide.
        float o = uShadowTexel * 0.9;
        lit = 0.25 * (texture(uShadowMap, p + vec3(-o, -o * 0.4, 0.0)) + texture(uShadowMap, p + vec3(o, o * 0.4, 0.0)) +
                      texture(uShadowMap, p + vec3(o * 0.4, -o, 0.0)) + texture(uShadowMap, p + vec3(-o * 0.4, o, 0.0)));
    }
    float fade = smoothstep(uShadowFade.x, uShadowFade.y, dist);
    return mix(1.0, lit, uShadowStrength * (1.0 - fade));
}

vec3 brdf(vec3 N, vec3 V, vec3 L, vec3 radiance, vec3 albedo, vec3 F0, float rough) {
    float NL = max(dot(N, L), 0.0);
    if (NL <= 0.0) return vec3(0.0);
    vec3 H = normalize(L + V);
    float NV = max(dot(N, V), 1e-3);
    float NH = max(dot(N, H), 0.0);
    float VH = max(dot(V, H), 0.0);
    float a = rough * rough;
    float a2 = a * a;
    float d = NH * NH * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * d * d);
    float k = (rough + 1.0) * (rough + 1.0) / 8.0;
    float G = (NV / (NV * (1.0 - k) + k)) * (NL / (NL * (1.0 - k) + k));
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - VH, 5.0);
    vec3 specular = D * G * F / (4.0 * NV * NL + 1e-4);
    vec3 kd = (1.0 - F) * (1.0 - uMetallic);
    return (kd * albedo / PI + specular) * radiance * NL;
}

// Split-sum environment term without a lookup table (Karis' fit for phones).
vec3 envBrdf(vec3 F0, float rough, float NV) {
    vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = rough * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * NV)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    return F0 * ab.x + ab.y;
}

void main() {
    vec4 tex = texture(uTex, vUv);
    vec3 albedo = vColor.rgb * pow(tex.rgb, vec3(2.2));
    float alpha = vColor.a * tex.a;
    float dist = length(uCamPos - vWorld);
    vec3 c;
    if (uUnlit != 0) {
        c = albedo + uEmission;
    } else {
        vec3 N = normalize(vNormal);
        if (!gl_FrontFacing) N = -N;
        vec3 V = (uCamPos - vWorld) / max(dist, 1e-4);
        float rough = clamp(1.0 - uGloss, 0.05, 1.0);
        vec3 F0 = mix(vec3(0.04), albedo, uMetallic);
        c = brdf(N, V, uToSun, uSunColor * PI, albedo, F0, rough) * sunShadow(dist);
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec3 toL = uLightPos[i].xyz - vWorld;
            float d = length(toL);
            vec3 L = toL / max(d, 1e-4);
            float x = d * uLightPos[i].w;
            float win = clamp(1.0 - x * x * x * x, 0.0, 1.0);
            float att = win * win / (1.0 + d * d * 0.25);
            if (uLightColor[i].w > 0.5)
                att *= smoothstep(uLightDir[i].w, uLightInner[i], dot(-L, uLightDir[i].xyz));
            if (att > 0.0) c += brdf(N, V, L, uLightColor[i].rgb * PI * att, albedo, F0, rough);
        }
        vec3 hemi = mix(uAmbGround, uAmbSky, N.y * 0.5 + 0.5);
        float NV = max(dot(N, V), 1e-3);
        vec3 R = reflect(-V, N);
        // Rough surfaces see a blurred sky: lean towards the hemisphere's average.
        vec3 env = mix(skyColor(R, 2000.0), hemi * 1.1, rough * rough);
        c += hemi * albedo * (1.0 - uMetallic) + env * envBrdf(F0, rough, NV) * uReflect;
        c += uEmission;
    }
    if (uFog.z > 0.5) c = mix(c, uFogColor, clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0));
    fragColor = vec4(finish(c), alpha);
}
));
    return s.c_str();
}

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
