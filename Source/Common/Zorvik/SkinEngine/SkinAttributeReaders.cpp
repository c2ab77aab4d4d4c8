#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include "Zorvik/Containers/INamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/CClassicLocaleScope.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Zorvik::AppEngine {

using Containers::IConstNamedAttributes;
using Containers::IConstValueIterator;

bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetAttribute(name);
    return value != nullptr && CoreUtilities::StrEqual(value, text);
}

int ReadIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    int value = 0;
    return CoreUtilities::StrToInt(attributes.GetAttribute(name), value, 10) > 0 ? value : defaultValue;
}

double ReadDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double defaultValue)
{
    double value = 0.0;
    return CoreUtilities::StrToDouble(attributes.GetAttribute(name), value) > 0 ? value : defaultValue;
}

float ReadFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    return static_cast<float>(ReadDoubleAttribute(attributes, name, static_cast<double>(defaultValue)));
}

EColorForm ReadColorValue(const char* value, Graphics::CRGBColor& color)
{
    if (value == nullptr || std::strchr(value, '#') == nullptr)
        return EColorForm::kNone;
    // A 32-bit conversion saturates, as the skin files' unsigned long reading did.
    const unsigned long long parsed = strtoull_l(value + 1, nullptr, 16, CoreUtilities::GetClassicLocale());
    const unsigned long number = parsed > 0xFFFFFFFFull ? 0xFFFFFFFFul : static_cast<unsigned long>(parsed);
    color.red = static_cast<std::uint8_t>((number >> 16) & 0xFF);
    color.green = static_cast<std::uint8_t>((number >> 8) & 0xFF);
    color.blue = static_cast<std::uint8_t>(number & 0xFF);
    const std::size_t digits = std::strlen(value) - 1;
    if (value[0] != '#' || (digits != 6 && digits != 8))
        return EColorForm::kOther;
    for (std::size_t i = 1; i <= digits; ++i)
        if (std::isxdigit(static_cast<unsigned char>(value[i])) == 0)
            return EColorForm::kOther;
    return digits == 6 || (number >> 24) == 0xFF ? EColorForm::kAsWritten : EColorForm::kAlphaDropped;
}

Graphics::CRGBColor& ReadColorAttribute(Graphics::CRGBColor& color, const IConstNamedAttributes& attributes,
                                        const char* name, const Graphics::CRGBColor& defaultColor)
{
    color = defaultColor;
    ReadColorValue(attributes.GetAttribute(name), color);
    return color;
}

char* ReadPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder)
{
    const char* value = attributes.GetAttribute(name);
    if (value == nullptr)
        return nullptr;
    Core::CCharString path(value);
    System::NormalizePath(path);
    if (System::MakeAbsolutePath(path, baseFolder))
        System::NormalizePath(path);
    return CoreUtilities::StrDuplicate(path.GetString());
}

void CopyPrefixedAttributes(const IConstNamedAttributes& source, Containers::INamedAttributes& target, const char* prefix)
{
    std::unique_ptr<IConstValueIterator<const char*>> names(source.BuildNamesIterator());
    std::unique_ptr<IConstValueIterator<const char*>> values(source.BuildValuesIterator());
    if (names == nullptr || values == nullptr)
        return;
    const int prefixLength = CoreUtilities::StrLength(prefix);
    for (names->MoveToBegin(), values->MoveToBegin(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveNext(), values->MoveNext()) {
        const char* attributeName = names->GetValue();
        if (prefixLength == 0)
            target.SetAttribute(attributeName, values->GetValue());
        else if (std::strncmp(attributeName, prefix, static_cast<std::size_t>(prefixLength)) == 0)
            target.SetAttribute(attributeName + prefixLength, values->GetValue());
    }
}

} // namespace Zorvik::AppEngine
