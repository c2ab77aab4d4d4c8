/*
 * Keeps a map from interface GUID text to a holder and answers a request with the pointer inside
 * the matching holder. Adding an interface copies the GUID and stores the holder under it; both
 * lookups search that same map through the prefix hash. The destructor deletes the holders first,
 * then hands the map to the string-key cleanup.
 */
#include "Zorvik/Runtime/CDynamicObject.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

#include <cstdint>
#include <cstring>

namespace Zorvik::Runtime {

std::size_t CDynamicObject::CGUIDPrefixHash::operator()(const char* guid) const
{
    // The first sixteen characters as two words: "{", the first group of eight hex digits and
    // the start of the second, mixed as a 64-bit finaliser mixes.
    const std::size_t length = strnlen(guid, 16);
    // Zeroed so that a text shorter than sixteen characters leaves the remaining bytes defined,
    // and equal texts hash equally.
    std::uint64_t words[2] = {0, 0};
    std::memcpy(words, guid, length);
    std::uint64_t hash = words[0] ^ (words[1] * 0x9e3779b97f4a7c15ULL) ^ length;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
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
    // The map's key is a bare pointer, so it needs a text that outlives the caller's; Detach gives
    // up the copy made above.
    m_interfaces.emplace(copy.Detach(), holder);
    return true;
}

bool CDynamicObject::AddRefreshTime(Core::IRefreshTime* refreshTime, bool owned)
{
    // A refused holder is destroyed at once, so an owned refresh time goes with it when this
    // interface is already present.
    return AddInterface(new Core::TOwnership<Core::IRefreshTime>(refreshTime, owned),
                        TInterfaceGUID<Core::IRefreshTime>::Value);
}

const void* CDynamicObject::GetInterface(const char* interfaceGUID) const
{
    // The hash reads the text, so null has to be stopped before the search.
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
