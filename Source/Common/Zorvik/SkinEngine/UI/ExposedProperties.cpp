/*
 * Builds the descriptions and dotted names of published properties and reads numbers from
 * attribute text. The readers share ReadFiniteNumber, which writes its output only on success, so
 * a caller can store its default there first and ignore the answer. ReadPercentage is strict about
 * where the '%' stands, while ReadOpacity accepts it anywhere in the text.
 */
#include "Zorvik/SkinEngine/UI/ExposedProperties.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamDataToText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorvik::AppEngine {

void Describe(DataModel::Objects::CParamInfo& info, const char* dottedName, const CPropertyDescription& description)
{
    info.SetName(description.displayName != nullptr ? description.displayName : dottedName);
    info.SetType(description.type);
    info.SetMax(description.max);
    info.SetMin(description.min);
    info.SetDefaultValue(description.defaultValue);
    // Value names win over the whole-number display, so wholeNumbers has no effect when valueTexts
    // is set.
    if (description.valueTexts != nullptr)
        info.SetValueToText(new DataModel::Objects::CEnumToText(description.valueTexts, description.firstTextValue), 1);
    else if (description.wholeNumbers)
        info.SetValueToText(new DataModel::Objects::CParamDataToText("%.0f", false, "{value}"), 1);
}

std::string MakeDottedName(const Containers::IConstNamedAttributes& attributes, const char* property)
{
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || id[0] == '\0')
        return std::string();
    return std::string(id) + "." + property;
}

float ReadOpacity(const char* text)
{
    const bool percentage = std::strchr(text, '%') != nullptr;
    // The default is full opacity in the unit of the text, so a lone "%" keeps 100 and still
    // scales to 1.0 below.
    double value = percentage ? 100.0 : 1.0;
    ReadFiniteNumber(text, value);
    if (percentage)
        value *= 0.01;
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

bool ReadFiniteNumber(const char* text, double& value)
{
    double number = 0.0;
    if (CoreUtilities::StrToDouble(text, number) <= 0 || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool ReadPercentage(const char* text, double& fraction)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    const char* percent = std::strchr(text, '%');
    // strchr finds the first '%', so a second one or trailing text leaves a character after it:
    // "50%%" and "50% " both fail.
    if (percent == nullptr || percent[1] != '\0')
        return false;
    double number = 0.0;
    if (!ReadFiniteNumber(text, number))
        return false;
    // The fraction is not clamped here: "150%" gives 1.5.
    fraction = number * 0.01;
    return true;
}

double ReadFiniteDoubleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                 double defaultValue)
{
    double value = defaultValue;
    ReadFiniteNumber(attributes.GetAttribute(name), value);
    return value;
}

} // namespace Zorvik::AppEngine
