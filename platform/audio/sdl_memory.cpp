/*
 * Puts a size cap in front of SDL's allocation functions, so an oversized request gets null, as
 * when memory runs out.
 */
#include <SDL.h>

#include <mutex>

#include "platform/audio/sdl_audio.h"

namespace tt::sdl_audio {
namespace {

// The limit wraps SDL's own allocator, so memory from before it frees the same.
constexpr std::size_t kMaxSdlAllocation = std::size_t(1) << 30;
SDL_malloc_func gMalloc = nullptr;
SDL_calloc_func gCalloc = nullptr;
SDL_realloc_func gRealloc = nullptr;
void* CappedMalloc(std::size_t n) { return n > kMaxSdlAllocation ? nullptr : gMalloc(n); }
void* CappedCalloc(std::size_t count, std::size_t n) {
    // Dividing avoids the overflow that count * n could have; n = 0 skips the division.
    return n && count > kMaxSdlAllocation / n ? nullptr : gCalloc(count, n);
}
void* CappedRealloc(void* p, std::size_t n) { return n > kMaxSdlAllocation ? nullptr : gRealloc(p, n); }

}  // namespace

void LimitSdlAllocations() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_free_func freeFn = nullptr;
        // The originals must be saved before the wrappers go in. A second run would save the
        // wrappers themselves, which would then call each other without end, hence call_once.
        SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &freeFn);
        SDL_SetMemoryFunctions(CappedMalloc, CappedCalloc, CappedRealloc, freeFn);
    });
}

}  // namespace tt::sdl_audio
