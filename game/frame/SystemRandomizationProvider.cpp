/*
 * Seeds the generator with the Unix time in microseconds at construction.
 */
#include "game/frame/SystemRandomizationProvider.h"

#include "engine/platform/Platform.h"

namespace nk {

SystemRandomizationProvider::SystemRandomizationProvider()
    : _generator(static_cast<uint64_t>(Platform::NowUnixMicros())) {}

}  // namespace nk
