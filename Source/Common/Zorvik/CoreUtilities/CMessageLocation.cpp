/*
 * Holds one describer and source per thread; each scope saves the pair it finds and its destructor
 * puts that back, so the scopes themselves form the stack and must end in reverse order on their
 * own thread.
 */
#include "Zorvik/CoreUtilities/CMessageLocation.h"

namespace Zorvik::CoreUtilities {

namespace {

struct CCurrentLocation {
    CMessageLocation::Describe describe = nullptr;
    const void* source = nullptr;
    // The last description asked for.
    Core::CCharString text;
};

CCurrentLocation& Current()
{
    thread_local CCurrentLocation location;
    return location;
}

Core::CCharString DescribeText(const void* text)
{
    return Core::CCharString(static_cast<const char*>(text));
}

} // namespace

// Null and empty text both become a null describer, so DescribeText gets no null pointer from
// here.
CMessageLocation::CMessageLocation(const char* location)
    : CMessageLocation(location != nullptr && location[0] != '\0' ? &DescribeText : nullptr, location)
{
}

CMessageLocation::CMessageLocation(Describe describe, const void* source)
    : m_previousDescribe(Current().describe), m_previousSource(Current().source)
{
    // The outer pair is already saved by now, so the destructor's restore changes nothing for such
    // a scope.
    if (describe == nullptr)
        return;
    Current().describe = describe;
    Current().source = source;
}

CMessageLocation::~CMessageLocation()
{
    Current().describe = m_previousDescribe;
    Current().source = m_previousSource;
}

const char* CMessageLocation::GetCurrent()
{
    CCurrentLocation& current = Current();
    if (current.describe == nullptr)
        return "";
    // Stored in the thread's slot because the returned pointer must outlive this call.
    current.text = current.describe(current.source);
    const char* location = current.text.GetString();
    return location != nullptr ? location : "";
}

} // namespace Zorvik::CoreUtilities
