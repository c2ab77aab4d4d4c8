#include "Zorvik/CoreUtilities/CMessageLocation.h"

namespace Zorvik::CoreUtilities {

namespace {

Core::CCharString& CurrentLocation()
{
    thread_local Core::CCharString location;
    return location;
}

} // namespace

CMessageLocation::CMessageLocation(const char* location) : m_set(location != nullptr && location[0] != '\0')
{
    if (!m_set)
        return;
    m_previous = CurrentLocation();
    CurrentLocation() = location;
}

CMessageLocation::~CMessageLocation()
{
    if (m_set)
        CurrentLocation() = m_previous;
}

const char* CMessageLocation::GetCurrent()
{
    const char* location = CurrentLocation().GetString();
    return location != nullptr ? location : "";
}

} // namespace Zorvik::CoreUtilities
