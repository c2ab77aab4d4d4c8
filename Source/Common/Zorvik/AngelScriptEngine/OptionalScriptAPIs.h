#pragma once

#include <angelscript.h>

namespace Zorvik::AngelScriptEngine {

// Registers one optional script binding into an engine.
using TScriptBindingRegistration = void (*)(AngelScript::asIScriptEngine* engine);

// The bindings that engines take only on request (CASEngine::RegisterOptionalAPI): "OpenGL"
// and "Zv::Graphics". Their owners set them once, before engines ask for them; false for any
// other name.
bool SetOptionalScriptBinding(const char* name, TScriptBindingRegistration registration);
// The binding set for that name, or null.
TScriptBindingRegistration GetOptionalScriptBinding(const char* name);

} // namespace Zorvik::AngelScriptEngine
