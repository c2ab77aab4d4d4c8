/*
 * Registers a script collection type on top of the object type and, when an element type is named,
 * its two index operators. Both operators run the same function, which checks the index and then
 * the element's tree before it hands out that tree's root proxy.
 */
#include "Zorvik/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"

#include <string>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// The root proxy of the element's tree; an index of -1 arrives as a large unsigned number.
CASProxyBase* GetCollectionElement(CASCollectionProxy* proxy, asUINT index)
{
    // One unsigned comparison covers both ends: with 3 elements, 3 fails and so does -1, which
    // arrives as 4294967295.
    if (index >= static_cast<asUINT>(proxy->GetElementCount()))
    {
        RaiseScriptException("Index out of bounds");
        return nullptr;
    }
    const CASProxyTree* element = proxy->GetElement(static_cast<int>(index));
    if (!element->IsValid())
    {
        RaiseScriptException("Uninitialized element at Index");
        return nullptr;
    }
    // Declared to scripts as a reference and not a handle, so no count is added for the caller.
    return element->GetRoot();
}

} // namespace

bool RegisterCollectionProxyType(asIScriptEngine* engine, const char* typeName, const char* elementTypeName,
                                 const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Collection", nameSpace);
    // Creates the type itself, which must exist before methods can be added to it.
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    // Without an element name the type is still registered, but scripts cannot index it.
    if (elementTypeName != nullptr && elementTypeName[0] != '\0')
    {
        const std::string element(elementTypeName);
        type.RegisterMethod((element + "& opIndex(uint)").c_str(), asFUNCTION(GetCollectionElement));
        type.RegisterMethod(("const " + element + "& opIndex(uint)const").c_str(), asFUNCTION(GetCollectionElement));
    }
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
