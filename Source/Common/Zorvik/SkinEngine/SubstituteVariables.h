#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
class INamedAttributes;
} // namespace Zorvik::Containers

namespace Zorvik::Core {
class CCharString;
}

namespace Zorvik::AppEngine {

// Replaces delimiter + name + delimiter by the name's value. Values are not scanned again and a
// delimiter without a partner stays. A name without a value leaves its text as it is, and its
// closing delimiter may open the next name ($b$a$ with only a gives $b + a's value). True when
// something was replaced.
bool SubstituteVariables(const Containers::IConstNamedAttributes& names, Core::CCharString& text, char delimiter);

// The same in every attribute value; changed values are written back under their names.
bool SubstituteAttributeValues(const Containers::IConstNamedAttributes& names, Containers::INamedAttributes& attributes,
                               char delimiter);

} // namespace Zorvik::AppEngine
