#pragma once

#include <angelscript.h>

namespace Zorvik::AppEngineAngelScript {

// The drawing types of skin scripts, in the namespace "Zv::Graphics": bitmaps, patterns and the
// "Context" of a canvas's render or of a bitmap. Registered once per engine, when a canvas asks
// for the extension; nothing with a library built for maximum portability (every call is
// native). Registration results are not examined.
void RegisterGraphics(AngelScript::asIScriptEngine* engine);

} // namespace Zorvik::AppEngineAngelScript
