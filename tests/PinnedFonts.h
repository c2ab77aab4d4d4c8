#pragma once

#include <fontconfig/fontconfig.h>

namespace Zorvik::Tests {

// The fontconfig configuration that sees only the DejaVu fonts, with DejaVu Sans as
// "sans-serif"; a program the tests start gets the same fonts from it as a file
// (FONTCONFIG_FILE).
inline constexpr const char* kPinnedFontsConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
</fontconfig>)";

// Makes fontconfig see only the DejaVu fonts, with DejaVu Sans as "sans-serif", so text
// widths in tests do not depend on the machine's fonts. Call before any text is measured.
inline bool PinFontsToDejaVu()
{
    FcConfig* pinned = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(pinned, reinterpret_cast<const FcChar8*>(kPinnedFontsConfig), FcTrue)
        || !FcConfigBuildFonts(pinned)) {
        FcConfigDestroy(pinned);
        return false;
    }
    return FcConfigSetCurrent(pinned) != FcFalse;
}

} // namespace Zorvik::Tests
