#pragma once

#include "Platform/GL/GLEntryPoints.h"

#include <cstddef>
#include <iterator>

namespace Zorvik::AppEngineAngelScript {

// The entry points behind the OpenGL functions of skin scripts: the GL library's own, looked up
// once, the first time a skin asks for the binding. Without the library (or without one of its
// functions) an entry does nothing and answers zero, as the framework's own GL calls do.
struct COpenGLScriptEntryPoints {
    using TFunction = void (*)();

    static constexpr std::size_t kFunctionCount = 183;
    // In the order of the binding's table.
    TFunction functions[kFunctionCount] = {};
    decltype(&::glLightfv) glLightfv = &Platform::TMissingGLFunction<decltype(&::glLightfv)>::Call;
    decltype(&::glLightiv) glLightiv = &Platform::TMissingGLFunction<decltype(&::glLightiv)>::Call;
    decltype(&::glMaterialfv) glMaterialfv = &Platform::TMissingGLFunction<decltype(&::glMaterialfv)>::Call;
    decltype(&::glMaterialiv) glMaterialiv = &Platform::TMissingGLFunction<decltype(&::glMaterialiv)>::Call;
};

const COpenGLScriptEntryPoints& GetOpenGLScriptEntryPoints();

// The script declaration of the table's function at that index.
const char* GetOpenGLScriptDeclaration(std::size_t index);

} // namespace Zorvik::AppEngineAngelScript
