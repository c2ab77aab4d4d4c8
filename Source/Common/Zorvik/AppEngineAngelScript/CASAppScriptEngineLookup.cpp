#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zorvik/AppEngineAngelScript/CASObjectNode.h"

#include <cstring>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// The handle stored in the member of that name of the object at the address, with its type id;
// false when the type has no such member.
bool FindMember(asIScriptEngine* engine, void*& address, int& typeId, const std::string& name)
{
    const asITypeInfo* type = engine->GetTypeInfoById(typeId);
    if (type == nullptr || type->GetPropertyCount() == 0)
        return false;
    for (asUINT i = 0; i < type->GetPropertyCount(); ++i)
    {
        const char* propertyName = nullptr;
        int propertyTypeId = 0;
        int offset = 0;
        type->GetProperty(i, &propertyName, &propertyTypeId, nullptr, nullptr, &offset);
        // Every member of the view is a handle; any other property holds no address to follow.
        if (propertyName != nullptr && name == propertyName && (propertyTypeId & asTYPEID_OBJHANDLE) != 0)
        {
            typeId = propertyTypeId;
            address = *reinterpret_cast<void**>(static_cast<char*>(address) + offset);
            return true;
        }
    }
    return false;
}

} // namespace

// Index segments match no member: elements are reached with the collection's index operator.
CScriptHandle CASAppScriptEngine::GetObjectById(const std::string& id)
{
    asIScriptEngine* engine = m_host->GetEngine();
    if (engine == nullptr || m_host->GetModule() == nullptr)
        return CScriptHandle();
    const std::vector<std::string> segments = CASObjectNode::SplitId(id.c_str());
    void* address = nullptr;
    int typeId = 0;
    for (const std::string& segment : segments)
    {
        if (address == nullptr)
        {
            const int index = engine->GetGlobalPropertyIndexByName(segment.c_str());
            if (index < 0 || engine->GetGlobalPropertyByIndex(static_cast<asUINT>(index), nullptr, nullptr, &typeId,
                                                              nullptr, nullptr, &address) < 0)
                return CScriptHandle();
            if ((typeId & asTYPEID_OBJHANDLE) != 0 && address != nullptr)
                address = *static_cast<void**>(address);
        }
        else if (!FindMember(engine, address, typeId, segment))
            return CScriptHandle();
        if (address == nullptr)
            return CScriptHandle();
    }
    asITypeInfo* type = address != nullptr ? engine->GetTypeInfoById(typeId) : nullptr;
    if (type == nullptr || (type->GetFlags() & asOBJ_REF) == 0)
        return CScriptHandle();
    return CScriptHandle(address, type);
}

} // namespace Zorvik::AppEngineAngelScript
