#include "PinnedFonts.h"

// fontconfig keeps its caches for the life of the process (the drawing code never resets
// cairo's static data, since a host may still be drawing with it) and holds pointers in them
// as offsets, which the leak checker cannot follow.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

const bool graphicsTestsFontsPinned = Zorvik::Tests::PinFontsToDejaVu();

} // namespace
