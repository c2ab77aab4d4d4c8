/*
 * Decides whether a name is free for use in scripts by testing it against the language first and
 * then against what the engine has registered. Both public checks share the identifier and global
 * tests; the one for script names adds the members of a proxy kind when the kind is not negative.
 * The engine is asked at each call, so an answer holds only until something more is registered.
 */
#include "Zorvik/AppEngineAngelScript/ScriptViewNames.h"

#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"

#include <cstring>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// The language's reserved words, and the contextual ones that mean something where a script
// may name an object ("this", "super", the property accessors' "get" and "set").
const char* const kReservedWords[] = {
    "and", "auto", "bool", "break", "case", "cast", "catch", "class", "const", "continue", "default", "do",
    "double", "else", "enum", "false", "float", "for", "funcdef", "if", "import", "in", "inout", "int",
    "interface", "int8", "int16", "int32", "int64", "is", "mixin", "namespace", "not", "null", "or", "out",
    "private", "protected", "return", "switch", "true", "try", "typedef", "uint", "uint8", "uint16", "uint32",
    "uint64", "void", "while", "xor", "this", "super", "get", "set", "function", "shared", "external",
    "abstract", "final", "override", "explicit", "property", "from"};

// The match is exact and ASCII only: "knob1" and "This" pass, while "", "1knob", "my-knob" and
// "this" fail.
bool IsIdentifier(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name)
    {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    for (const char* word : kReservedWords)
    {
        if (name == word)
            return false;
    }
    return true;
}

bool NamesType(asIScriptEngine* engine, const char* name)
{
    // Copied, because the default namespace is changed below and has to be put back for the
    // lookups and registrations that follow.
    const std::string previous = engine->GetDefaultNamespace();
    bool found = false;
    for (const char* nameSpace : {"", "Zv", "Zv::Graphics"})
    {
        engine->SetDefaultNamespace(nameSpace);
        found = found || engine->GetTypeInfoByName(name) != nullptr;
    }
    engine->SetDefaultNamespace(previous.c_str());
    return found;
}

bool NamesGlobal(asIScriptEngine* engine, const std::string& name)
{
    if (name == "Zv" || NamesType(engine, name.c_str()) || engine->GetGlobalPropertyIndexByName(name.c_str()) >= 0)
        return true;
    // Functions and funcdefs are compared by bare name, so one registered in a nested namespace
    // blocks the name too.
    for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
    {
        if (name == engine->GetGlobalFunctionByIndex(i)->GetName())
            return true;
    }
    for (asUINT i = 0; i < engine->GetFuncdefCount(); ++i)
    {
        if (name == engine->GetFuncdefByIndex(i)->GetName())
            return true;
    }
    return false;
}

// Methods, their property accessors and properties of the kind's type, or of "Object" for a
// collection, whose types exist only per declared collection.
bool NamesMemberOf(asIScriptEngine* engine, const std::string& name, int kind)
{
    const std::string declaration = std::string("Zv::") + GetProxyTypeName(kind == kCollectionProxy ? kObjectProxy : kind);
    const asITypeInfo* type = engine->GetTypeInfoByDecl(declaration.c_str());
    // A kind whose type is not registered has no members to collide with, so the name passes this
    // test.
    if (type == nullptr)
        return false;
    // Tested by hand, since the "Object" type looked up in a collection's place stands for its
    // common members, not for its indexing.
    if (kind == kCollectionProxy && name == "opIndex")
        return true;
    for (asUINT i = 0; i < type->GetMethodCount(); ++i)
    {
        const std::string method = type->GetMethodByIndex(i)->GetName();
        // The name "value" is refused if the type has value, get_value or set_value, because a
        // script can reach the accessors as a property.
        if (method == name || method == "get_" + name || method == "set_" + name)
            return true;
    }
    for (asUINT i = 0; i < type->GetPropertyCount(); ++i)
    {
        const char* property = nullptr;
        type->GetProperty(i, &property);
        if (property != nullptr && name == property)
            return true;
    }
    return false;
}

} // namespace

bool IsUsableScriptName(asIScriptEngine* engine, const std::string& name, int kind)
{
    // The identifier test comes first, so a malformed name never reaches the engine lookups.
    return IsIdentifier(name) && !NamesGlobal(engine, name) && (kind < 0 || !NamesMemberOf(engine, name, kind));
}

bool IsUsableClassName(asIScriptEngine* engine, const std::string& name)
{
    return IsIdentifier(name) && !NamesGlobal(engine, name);
}

} // namespace Zorvik::AppEngineAngelScript
