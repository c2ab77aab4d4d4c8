#pragma once

#include <future>

namespace Zorvik::Graphics {

class IFont;
class IFontDescription;

// The system's default GUI font, shared through the font cache; callers that need a font of
// their own clone it.
IFont& GetDefaultFont();
IFontDescription& GetDefaultFontDescription();
// Makes the default font on a thread of its own, the first time it is called in the process:
// the first font reads the system's font configuration, which a caller about to need fonts lets
// happen while it does other work. Waiting for the answer, or letting it go, waits for the font;
// later calls answer an empty future.
std::future<void> PrepareDefaultFontAhead();

} // namespace Zorvik::Graphics
