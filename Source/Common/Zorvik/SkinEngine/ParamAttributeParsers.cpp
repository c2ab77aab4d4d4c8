#include "Zorvik/SkinEngine/ParamAttributeParsers.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"

namespace Zorvik::AppEngine {

namespace {

struct TextCode {
    const char* text;
    unsigned int code;
};

template <unsigned int Count>
unsigned int LookUp(const char* text, const TextCode (&table)[Count], unsigned int otherwise)
{
    for (const TextCode& entry : table) {
        if (CoreUtilities::StrEqual(text, entry.text))
            return entry.code;
    }
    return otherwise;
}

const TextCode ParamTypes[] = {{"boolean", 0}, {"integer", 1}, {"enumeration", 1}};

const TextCode ResponseCurves[] = {
    {"exp", 7},   {"log", 5},   {"exp1", 10},  {"log1", 2},        {"exp2", 11},
    {"log2", 1},  {"exp3", 12}, {"log3", 0},   {"square", 8},      {"square_root", 4},
};

} // namespace

unsigned int ParseParamType(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return LookUp(attributes.GetAttribute(name), ParamTypes, 2);
}

unsigned int ParseResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return LookUp(attributes.GetAttribute(name), ResponseCurves, 6);
}

} // namespace Zorvik::AppEngine
