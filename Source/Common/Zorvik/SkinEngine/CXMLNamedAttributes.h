#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"

#include <string>

#include <xercesc/util/XercesDefs.hpp>

namespace Zorvik::Core {
class CCharString;
}

namespace Zorvik::AppEngine {

// The XML library's 16-bit text as UTF-8 (unpaired surrogates become U+FFFD), replacing the
// output's text. Written here rather than through the library's transcoders, which allocate on
// every call: a reused output allocates nothing once it is large enough.
void TranscodeXMLText(const XMLCh* text, std::string& output);
void AppendXMLText(Core::CCharString& output, const XMLCh* text);

// Named attributes filled from the XML reader's 16-bit names and values.
class CXMLNamedAttributes : public Containers::CNamedAttributes {
public:
    // Inserts the name or replaces its value, both converted to UTF-8.
    void SetXMLAttribute(const XMLCh* name, const XMLCh* value);
};

} // namespace Zorvik::AppEngine
