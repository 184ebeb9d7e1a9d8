// The lit mesh shader, compiled once per set of features a draw needs. A
// software renderer runs both sides of every branch, so each feature a draw
// does not use (shadow taps, point lights, a texture, the full lighting model)
// is left out by the preprocessor rather than skipped at run time.
#include "platform/render/gl_internal.h"

namespace tt::gl {
namespace {

const char* const kLitVertex = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // already linear
uniform mat4 uViewProj;
uniform mat4 uShadowVP;
uniform vec4 uTexST;
uniform float uShadowNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWS
out vec4 vShadow;
#endif
void main() {
    vec4 w = instanceModel() * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(aNrm0, aNrm1, aNrm2) * aNormal);
    vWorld = w.xyz;
    vNormal = n;
#if TEXTURED
    vUv = aUv * uTexST.xy + uTexST.zw;
#endif
    // The instance's surface colour (linear) times the vertex colour.
    vColor = aTint * aColor;
#if SHADOWS
    vShadow = uShadowVP * vec4(w.xyz + n * uShadowNormalBias, 1.0);
#endif
    gl_Position = uViewProj * w;
}
)";

// Sums sun, local lights, sky and emission, then applies fog to the colour but not to alpha.
// Points outside the shadow map count as lit, and shadows fade with distance: strength 0.8, half
// faded and fully blocked, leaves 0.6 of the sun. A light's position w is the inverse of its
// reach: with w 0.1 and distance 5, x is 0.5, the window 0.9375 and the attenuation about 0.12,
// reaching zero at distance 10. The light arrays and the loop bound share the size 8 and must
// change together.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if SHADOWS
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec2 uShadowFade;
#endif
layout(location = 0) out vec4 fragColor;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uGloss;
uniform vec3 uCamPos;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform float uReflect;
#if LIGHTS
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform float uLightInner[8];
#endif
uniform vec4 uFog;
uniform vec3 uFogColor;

const float PI = 3.14159265;

#if SHADOWS
float sunShadow(float dist) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.0015;
#if SHADOWS == 1
    float lit = texture(uShadowMap, p);
#else
    // Four filtered taps: a soft edge about three texels wide.
    float o = uShadowTexel * 0.9;
    float lit = 0.25 * (texture(uShadowMap, p + vec3(-o, -o * 0.4, 0.0)) + texture(uShadowMap, p + vec3(o, o * 0.4, 0.0)) +
                        texture(uShadowMap, p + vec3(o * 0.4, -o, 0.0)) + texture(uShadowMap, p + vec3(-o * 0.4, o, 0.0)));
#endif
    float fade = smoothstep(uShadowFade.x, uShadowFade.y, dist);
    return mix(1.0, lit, uShadowStrength * (1.0 - fade));
}
#else
float sunShadow(float dist) { return 1.0; }
#endif

#if SIMPLE
// Far models: Lambert and a normalised Blinn-Phong lobe as wide as the full
// model's highlight, without its Fresnel and shadowing terms.
vec3 sunLight(vec3 N, vec3 V, vec3 albedo, vec3 F0, float rough) {
    float NL = max(dot(N, uToSun), 0.0);
    float NH = max(dot(N, normalize(uToSun + V)), 1e-4);
    float a2 = max(rough * rough * rough * rough, 1e-3);
    float n = 2.0 / a2 - 2.0;
    vec3 specular = F0 * ((n + 2.0) / (8.0 * PI) * pow(NH, n));
    return (albedo * (1.0 - uMetallic) / PI + specular) * uSunColor * PI * NL;
}

vec3 envColor(vec3 R) {
    return R.y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(clamp(R.y, 0.0, 1.0)))
                      : mix(uSkyHorizon, uSkyGround, clamp(-R.y * 2.5, 0.0, 1.0));
}
#else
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

vec3 sunLight(vec3 N, vec3 V, vec3 albedo, vec3 F0, float rough) {
    return brdf(N, V, uToSun, uSunColor * PI, albedo, F0, rough);
}

vec3 envColor(vec3 R) { return skyColor(R, 2000.0); }
#endif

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
#if TEXTURED
    vec4 tex = texture(uTex, vUv);
    vec3 albedo = vColor.rgb * pow(tex.rgb, vec3(2.2));
    float alpha = vColor.a * tex.a;
#else
    vec3 albedo = vColor.rgb;
    float alpha = vColor.a;
#endif
    float dist = length(uCamPos - vWorld);
#if UNLIT
    vec3 c = albedo + uEmission;
#else
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) N = -N;
    vec3 V = (uCamPos - vWorld) / max(dist, 1e-4);
    float rough = clamp(1.0 - uGloss, 0.05, 1.0);
    vec3 F0 = mix(vec3(0.04), albedo, uMetallic);
    vec3 c = sunLight(N, V, albedo, F0, rough) * sunShadow(dist);
#if LIGHTS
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
#endif
    vec3 hemi = mix(uAmbGround, uAmbSky, N.y * 0.5 + 0.5);
    float NV = max(dot(N, V), 1e-3);
    // Rough surfaces see a blurred sky: lean towards the hemisphere's average.
    vec3 env = mix(envColor(reflect(-V, N)), hemi * 1.1, rough * rough);
    c += hemi * albedo * (1.0 - uMetallic) + env * envBrdf(F0, rough, NV) * uReflect;
    c += uEmission;
#endif
    if (uFog.z > 0.5) c = mix(c, uFogColor, clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0));
    fragColor = vec4(finish(c), alpha);
}
)";

// Defines all five switches for every set, as 0 when off, because the shader text tests them with
// #if and compares SHADOWS by value. Set 18, soft shadows and a texture, gives SHADOWS 2, TEXTURED
// 1 and 0 for the rest.
std::string Defines(unsigned f) {
    // Soft shadows win when both bits are set, the same choice Normalise makes.
    int shadows = (f & LitFeatures::kSoftShadows) ? 2 : (f & LitFeatures::kHardShadows) ? 1 : 0;
    return "#define SHADOWS " + std::to_string(shadows) + "\n#define LIGHTS " +
           std::to_string((f & LitFeatures::kLights) ? 1 : 0) + "\n#define SIMPLE " +
           std::to_string((f & LitFeatures::kSimple) ? 1 : 0) + "\n#define TEXTURED " +
           std::to_string((f & LitFeatures::kTextured) ? 1 : 0) + "\n#define UNLIT " +
           std::to_string((f & LitFeatures::kUnlit) ? 1 : 0) + "\n";
}

}  // namespace

// Maps sets that draw alike to one number, which Backend::Init uses to decide what to build.
// Applying it twice changes nothing more, so a result is always a set that Init builds. Set 31
// loses hard shadows (30), then as a simple set its lights (26), and its soft shadows turn hard,
// giving 25.
unsigned LitFeatures::Normalise(unsigned f) {
    // Dropping unknown bits keeps the result within 0 to 63, the range of the program array.
    f &= kAll;
    // The unlit path uses only albedo and emission, so the texture is the one other feature that
    // still changes its picture. Set 63 becomes 48.
    if (f & kUnlit) return f & (kUnlit | kTextured);
    if (f & kSoftShadows) f &= ~unsigned(kHardShadows);
    // Far models light by the sun and the sky only, with one shadow tap.
    if (f & kSimple) {
        // Required for compiling, not just for speed: the light loop calls brdf, which the shader
        // leaves out when SIMPLE is on.
        f &= ~unsigned(kLights);
        if (f & kSoftShadows) f = (f & ~unsigned(kSoftShadows)) | kHardShadows;
    }
    return f;
}

// Vertex and fragment text must be built from the same set, or their conditional inputs and
// outputs would not match. The switches go first because the body's #if lines need them defined.
std::string Shaders::LitVertex(unsigned features) {
    return Defines(features) + InstancePrelude() + kLitVertex;
}

std::string Shaders::LitFragment(unsigned features) {
    // The sky text has to precede the body, which calls skyColor and finish and reads the sun and
    // sky colours without declaring them. GLSL needs each name declared before its use.
    return Defines(features) + SkyFunctions() + kLitFragment;
}

}  // namespace tt::gl
