/*
 * Runs PinFontsToDejaVu during static initialisation, ahead of the tests themselves.
 */
#include "PinnedFonts.h"

namespace {

const bool graphicsTestsFontsPinned = Zorvik::Tests::PinFontsToDejaVu();

} // namespace
