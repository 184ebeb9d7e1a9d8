// A car's body proportions: parsed, derived and built into its meshes. Any
// numbers give either a refusal or finite meshes.
#include <cmath>

#include "cars/body_mesh.h"
#include "cars/body_shape.h"
#include "platform/core/log.h"
#include "tools/fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tt::Log::SetSink([](tt::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string json(reinterpret_cast<const char*>(data), size);
    tt::cars::BodyShape shape;
    std::string error;
    if (!tt::cars::ParseBody(json, shape, error)) {
        tt::fuzz::Check(!error.empty());
        return 0;
    }
    tt::cars::Derive(shape);
    tt::cars::BuildTopLine(shape);
    tt::MeshRef body = tt::cars::BuildBodyMesh(shape);
    tt::fuzz::Check(body != nullptr);
    for (const tt::Vec3& p : body->positions) tt::fuzz::Check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    tt::cars::BuildDoorLeaves(shape);
    tt::cars::BuildMirrorMesh(shape, 0);
    return 0;
}
