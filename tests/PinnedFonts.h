#pragma once

#include <fontconfig/fontconfig.h>

namespace Zorvik::Tests {

// Makes fontconfig see only the DejaVu fonts, with DejaVu Sans as "sans-serif", so text
// widths in tests do not depend on the machine's fonts. Call before any text is measured.
inline bool PinFontsToDejaVu()
{
    static const char* const config = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
</fontconfig>)";
    FcConfig* pinned = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(pinned, reinterpret_cast<const FcChar8*>(config), FcTrue)
        || !FcConfigBuildFonts(pinned)) {
        FcConfigDestroy(pinned);
        return false;
    }
    return FcConfigSetCurrent(pinned) != FcFalse;
}

} // namespace Zorvik::Tests
