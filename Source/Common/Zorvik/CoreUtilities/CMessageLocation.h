#pragma once

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::CoreUtilities {

// Where the work that logs messages on this thread comes from, such as a skin file's line and
// column ("look.xml(12:7)"): while one is set, the in-memory logs keep it with each message they
// are given, so that a report can point its reader there. Scopes nest; the innermost holds. The
// location is described only when a message asks for it: most scopes (one per element a skin
// parse reads) see no message.
class CMessageLocation {
public:
    // The location of source as it stands when a message asks for it.
    using Describe = Core::CCharString (*)(const void* source);

    // A null describer leaves the location as it was.
    CMessageLocation(Describe describe, const void* source);
    // A location kept as text, which must outlive the scope; an empty text leaves the location
    // as it was.
    explicit CMessageLocation(const char* location);
    ~CMessageLocation();
    CMessageLocation(const CMessageLocation&) = delete;
    CMessageLocation& operator=(const CMessageLocation&) = delete;

    // The location of this thread, empty outside every scope; valid until the next call on
    // this thread.
    static const char* GetCurrent();

private:
    Describe m_previousDescribe;
    const void* m_previousSource;
};

} // namespace Zorvik::CoreUtilities
