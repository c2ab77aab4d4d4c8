#pragma once

#include <angelscript.h>

#include <string>

namespace Zorvik::AppEngineAngelScript {

// Whether a segment of an object id can name a script global (kind -1) or a member of a class
// of that proxy kind: an identifier that is no keyword, no type, function, global variable or
// namespace the engine knows, and no method or property of the kind's type.
bool IsUsableScriptName(AngelScript::asIScriptEngine* engine, const std::string& name, int kind);
// Whether a declared class name can be registered: an identifier that is no keyword and names
// nothing the engine knows.
bool IsUsableClassName(AngelScript::asIScriptEngine* engine, const std::string& name);

} // namespace Zorvik::AppEngineAngelScript
