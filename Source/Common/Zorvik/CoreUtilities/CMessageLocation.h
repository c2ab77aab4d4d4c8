#pragma once

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::CoreUtilities {

// Where the work that logs messages on this thread comes from, such as a skin file's line and
// column ("look.xml(12:7)"): while one is set, the in-memory logs keep it with each message they
// are given, so that a report can point its reader there. Scopes nest; the innermost holds.
class CMessageLocation {
public:
    // An empty text leaves the location as it was.
    explicit CMessageLocation(const char* location);
    ~CMessageLocation();
    CMessageLocation(const CMessageLocation&) = delete;
    CMessageLocation& operator=(const CMessageLocation&) = delete;

    // The location of this thread, empty outside every scope.
    static const char* GetCurrent();

private:
    bool m_set;
    Core::CCharString m_previous;
};

} // namespace Zorvik::CoreUtilities
