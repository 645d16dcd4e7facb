/*
 * Frees the calling thread's SDL thread-local data through SDL_TLSCleanup.
 */
#include "engine/platform/OffThread.h"

#include <SDL.h>

namespace dw {

void releaseThreadState() {
    SDL_TLSCleanup();
}

} // namespace dw
