#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

// The value type code of a parameter element's attribute: "boolean" 0, "integer" and
// "enumeration" 1, anything else (or no attribute) 2. Texts are compared case-sensitively.
unsigned int ParseParamType(const Containers::IConstNamedAttributes& attributes, const char* name);

// The response-curve number of an attribute ("exp" 7, "log" 5, "exp1" 10, "log1" 2, "exp2" 11,
// "log2" 1, "exp3" 12, "log3" 0, "square" 8, "square_root" 4); anything else is linear, 6.
unsigned int ParseResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name);

} // namespace Zorvik::AppEngine
