#pragma once

#include <angelscript.h>

namespace Zorvik::AppEngineAngelScript {

// The fixed-function OpenGL 1.1 interface of skin scripts, in the current default namespace:
// the GL type names, the OpenGL 1.1 enumerants (and those of EXT_vertex_array, EXT_bgra and
// EXT_paletted_texture) as constants, the functions that take and return no pointer, and the
// array forms of glLightfv, glLightiv, glMaterialfv and glMaterialiv. Nothing with a library
// built for maximum portability (every call is native). Registration results are not examined.
void RegisterOpenGL(AngelScript::asIScriptEngine* engine);

// Hands RegisterOpenGL to the skin script engines, which register it into each engine the first
// time a skin asks for "OpenGL". Registering again changes nothing.
void RegisterSkinScriptingOpenGL();

} // namespace Zorvik::AppEngineAngelScript
