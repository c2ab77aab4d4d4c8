/*
 * Registers the names, constants and native functions of the OpenGL interface in a script engine,
 * so that most script calls land directly on a GL entry point. The order matters: the typedefs
 * come first because the later declarations are parsed with those names, then come the constants,
 * the entry point table and the four array overloads. The constants stay in a static array here,
 * and each engine receives their addresses, not copies.
 */
#include "Zorvik/AppEngineAngelScript/OpenGL/RegisterOpenGL.h"

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/OpenGLArrayWrappers.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/OpenGLScriptEntryPoints.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/OpenGLScriptTable.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

struct CGLConstant {
    const char* name;
    std::uint32_t value;
};

// The engines read the constants where they stand, for as long as the module is loaded; nothing
// writes them.
#define ZORVIK_CONSTANT_ENTRY(name, value) {name, value},
// Not const, because RegisterGlobalProperty takes a plain void pointer. The "const" in the script
// declaration is what stops a script from assigning.
CGLConstant g_constants[] = {ZORVIK_OPENGL_SCRIPT_CONSTANTS(ZORVIK_CONSTANT_ENTRY)};
#undef ZORVIK_CONSTANT_ENTRY

// A script sees every GLenum or GLbitfield as a plain uint.
constexpr const char* kTypedefs[][2] = {
    {"GLenum", "uint"},     {"GLboolean", "uint8"}, {"GLbitfield", "uint"}, {"GLbyte", "int8"},
    {"GLshort", "int16"},   {"GLint", "int"},       {"GLsizei", "int"},     {"GLubyte", "uint8"},
    {"GLushort", "uint16"}, {"GLuint", "uint"},     {"GLfloat", "float"},   {"GLclampf", "float"},
    {"GLdouble", "double"}, {"GLclampd", "double"},
};

// The name's ending picks the type: "GL_COLOR_BUFFER_BIT" becomes a const GLbitfield,
// "GL_TRIANGLES" a const GLenum. The length test comes first because size() - 4 would wrap around
// for a shorter name.
std::string DeclareConstant(const char* name)
{
    const std::string_view text(name);
    const bool bit = text.size() > 4 && text.substr(text.size() - 4) == "_BIT";
    return std::string(bit ? "const GLbitfield " : "const GLenum ") + name;
}

} // namespace

void RegisterOpenGL(asIScriptEngine* engine)
{
    if (std::strstr(asGetLibraryOptions(), "AS_MAX_PORTABILITY") != nullptr)
        return;
    for (const auto& typedefinition : kTypedefs)
        engine->RegisterTypedef(typedefinition[0], typedefinition[1]);
    // Bound by reference, so that the address registered is that of the array element and not of a
    // loop copy.
    for (CGLConstant& constant : g_constants)
        engine->RegisterGlobalProperty(DeclareConstant(constant.name).c_str(), &constant.value);
    // The library's own entry points, called directly: every one is a plain C function.
    const COpenGLScriptEntryPoints& entries = GetOpenGLScriptEntryPoints();
    // Index i pairs a declaration with a pointer, so both tables must keep the same order; the
    // engine can't check a native signature.
    for (std::size_t i = 0; i < COpenGLScriptEntryPoints::kFunctionCount; ++i)
        engine->RegisterGlobalFunction(GetOpenGLScriptDeclaration(i), asFunctionPtr(entries.functions[i]), asCALL_CDECL);
    // These overloads need the array template registered beforehand, or the engine refuses their
    // declarations.
    engine->RegisterGlobalFunction("void glLightfv(GLenum light, GLenum pname, const array<GLfloat>& ) ",
                                   asFUNCTION(LightfvFromArray), asCALL_CDECL);
    engine->RegisterGlobalFunction("void glLightiv(GLenum light, GLenum pname, const array<GLint>& ) ",
                                   asFUNCTION(LightivFromArray), asCALL_CDECL);
    engine->RegisterGlobalFunction("void glMaterialfv(GLenum light, GLenum pname, const array<GLfloat>& ) ",
                                   asFUNCTION(MaterialfvFromArray), asCALL_CDECL);
    engine->RegisterGlobalFunction("void glMaterialiv(GLenum light, GLenum pname, const array<GLint>& ) ",
                                   asFUNCTION(MaterialivFromArray), asCALL_CDECL);
}

void RegisterSkinScriptingOpenGL()
{
    AngelScriptEngine::SetOptionalScriptBinding("OpenGL", &RegisterOpenGL);
}

} // namespace Zorvik::AppEngineAngelScript
