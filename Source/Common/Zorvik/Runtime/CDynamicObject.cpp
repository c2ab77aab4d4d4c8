#include "Zorvik/Runtime/CDynamicObject.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

namespace Zorvik::Runtime {

std::size_t CDynamicObject::CGUIDPrefixHash::operator()(const char* guid) const
{
    // "{" and the first group of eight hex digits, then a few more characters.
    constexpr int PrefixLength = 12;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (int i = 0; i < PrefixLength && guid[i] != '\0'; ++i)
        hash = (hash ^ static_cast<unsigned char>(guid[i])) * 0x100000001b3ULL;
    return static_cast<std::size_t>(hash);
}

CDynamicObject::CDynamicObject(int expectedInterfaces)
{
    m_interfaces.reserve(expectedInterfaces > 0 ? expectedInterfaces : 0);
}

CDynamicObject::~CDynamicObject()
{
    for (auto& [guid, holder] : m_interfaces)
        delete holder;
    CoreUtilities::DestroyStringKeyedMap(m_interfaces);
}

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceGUID)
{
    if (holder == nullptr || interfaceGUID == nullptr || interfaceGUID[0] == '\0'
        || m_interfaces.find(interfaceGUID) != m_interfaces.end()) {
        delete holder;
        return false;
    }
    Core::CCharString copy(interfaceGUID);
    m_interfaces.emplace(copy.Detach(), holder);
    return true;
}

bool CDynamicObject::AddRefreshTime(Core::IRefreshTime* refreshTime, bool owned)
{
    return AddInterface(new Core::TOwnership<Core::IRefreshTime>(refreshTime, owned),
                        TInterfaceGUID<Core::IRefreshTime>::Value);
}

const void* CDynamicObject::GetInterface(const char* interfaceGUID) const
{
    if (interfaceGUID == nullptr)
        return nullptr;
    auto found = m_interfaces.find(interfaceGUID);
    return found != m_interfaces.end() ? static_cast<const Core::IVoid*>(found->second)->GetPointer() : nullptr;
}

void* CDynamicObject::GetInterface(const char* interfaceGUID)
{
    if (interfaceGUID == nullptr)
        return nullptr;
    auto found = m_interfaces.find(interfaceGUID);
    return found != m_interfaces.end() ? found->second->GetPointer() : nullptr;
}

} // namespace Zorvik::Runtime
