#pragma once

#include <GL/gl.h>

namespace AngelScript {
class CScriptArray;
}

namespace Zorvik::AppEngineAngelScript {

// The array forms of glLightfv, glLightiv, glMaterialfv and glMaterialiv that skin scripts call:
// OpenGL reads the script array's own storage. An array shorter than what pname makes OpenGL
// read (4 for colours and positions, 3 for GL_SPOT_DIRECTION and GL_COLOR_INDEXES, 1 for the
// rest) raises "Index out of bounds" in the script and calls nothing.
void LightfvFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values);
void LightivFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values);
void MaterialfvFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values);
void MaterialivFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values);

} // namespace Zorvik::AppEngineAngelScript
