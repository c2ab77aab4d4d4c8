/*
 * Lets scripts pass arrays to four OpenGL light and material calls. Each wrapper fetches its entry
 * point from the shared table and hands it to one template, which checks the array's length
 * against pname before OpenGL gets a pointer to the first element.
 */
#include "Zorvik/AppEngineAngelScript/OpenGL/OpenGLArrayWrappers.h"

#include "Zorvik/AppEngineAngelScript/OpenGL/OpenGLScriptEntryPoints.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

namespace Zorvik::AppEngineAngelScript {

namespace {

// How many values OpenGL reads for a light or material parameter.
AngelScript::asUINT CountValuesRead(GLenum pname)
{
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    case GL_SPOT_DIRECTION:
    case GL_COLOR_INDEXES:
        return 3;
    // Unlisted names count as one value, so the minimum is never zero.
    default:
        return 1;
    }
}

// The array's elements lie one after the other: OpenGL reads them in place.
template <class T> void CallWithValues(void (*function)(GLenum, GLenum, const T*), GLenum light, GLenum pname,
                                       const AngelScript::CScriptArray& values)
{
    // An empty array always stops here, since at least one value is required. For GL_DIFFUSE,
    // three elements fail (3 < 4) and four pass; extra elements are ignored.
    if (values.GetSize() < CountValuesRead(pname)) {
        RaiseScriptException("Index out of bounds");
        return;
    }
    function(light, pname, static_cast<const T*>(values.At(0)));
}

} // namespace

void LightfvFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values)
{
    // T is deduced from the entry point's pointer type, here GLfloat.
    CallWithValues(GetOpenGLScriptEntryPoints().glLightfv, light, pname, values);
}

void LightivFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values)
{
    CallWithValues(GetOpenGLScriptEntryPoints().glLightiv, light, pname, values);
}

void MaterialfvFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values)
{
    // The argument named light reaches glMaterialfv as its face.
    CallWithValues(GetOpenGLScriptEntryPoints().glMaterialfv, light, pname, values);
}

void MaterialivFromArray(GLenum light, GLenum pname, const AngelScript::CScriptArray& values)
{
    CallWithValues(GetOpenGLScriptEntryPoints().glMaterialiv, light, pname, values);
}

} // namespace Zorvik::AppEngineAngelScript
