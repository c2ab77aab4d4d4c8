// Attribute readers that need the parser: numbers written as formulas (their errors name the
// line) and file attributes resolved against the root file path.
#include "Zorvik/SkinEngine/CSkinParser.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/System/PathFunctions.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace Zorvik::AppEngine {

using Containers::IConstNamedAttributes;
using Core::CCharString;

namespace {

// The formula's value; false when the text is not a constant formula.
bool EvaluateConstantFormula(const char* text, double& value)
{
    std::unique_ptr<Math::IConstant> constant(Math::BuildConstantFormula(text));
    if (constant == nullptr)
        return false;
    value = constant->GetValue();
    return true;
}

// Built in one allocation at most: the image lookups join thousands of names while a skin loads.
std::string JoinParts(const CSkinParser::NameParts& parts, std::size_t first, std::size_t end)
{
    std::size_t length = 0;
    for (std::size_t i = first; i < end && i < parts.size(); ++i)
        length += parts[i] != nullptr ? std::strlen(parts[i]) : 0;
    std::string joined;
    joined.reserve(length);
    for (std::size_t i = first; i < end && i < parts.size(); ++i)
        if (parts[i] != nullptr)
            joined += parts[i];
    return joined;
}

} // namespace

bool CSkinParser::LogInvalidFormula(const char* text) const
{
    CCharString message;
    message.Format("Line %d:'", static_cast<int>(GetCurrentLineNumber()));
    message.Append(text);
    message.Append("' is an invalid formula.");
    LogMessage(Core::kMessageError, message.GetString());
    return false;
}

bool CSkinParser::ReadFormulaDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double& value)
{
    const char* text = attributes.GetAttribute(name);
    if (text == nullptr || text[0] == '\0')
        return true;
    double number = 0.0;
    if (CoreUtilities::StrToDouble(text, number) == CoreUtilities::StrLength(text) ||
        EvaluateConstantFormula(text, number)) {
        value = number;
        return true;
    }
    return LogInvalidFormula(text);
}

bool CSkinParser::ReadFormulaIntAttribute(const IConstNamedAttributes& attributes, const char* name, int& value)
{
    const char* attribute = attributes.GetAttribute(name);
    const char* text = attribute != nullptr ? attribute : "";
    if (CoreUtilities::StrToInt(text, value, 10) == CoreUtilities::StrLength(text))
        return true;
    double number = 0.0;
    if (EvaluateConstantFormula(text, number)) {
        // NaN and values beyond the int range have no integer: converting them is undefined.
        const double truncated = std::trunc(number);
        if (truncated >= INT_MIN && truncated <= INT_MAX) {
            value = static_cast<int>(truncated);
            return true;
        }
    }
    return LogInvalidFormula(text);
}

char* CSkinParser::ReadSuffixedPathAttribute(const IConstNamedAttributes& attributes, const char* name,
                                             const char* nameSuffix, const char* fileSuffix)
{
    CCharString fullName(name);
    fullName.Append(nameSuffix);
    char* path = ReadRootPathAttribute(attributes, fullName.GetString());
    if (path != nullptr || fileSuffix == nullptr)
        return path;
    std::unique_ptr<char[]> base(ReadRootPathAttribute(attributes, name));
    if (base == nullptr)
        return nullptr;
    CCharString suffixed(base.get());
    System::InsertBeforeExtension(suffixed, fileSuffix);
    return suffixed.Duplicate();
}

char* CSkinParser::ReadJoinedPathAttribute(const IConstNamedAttributes& attributes, const NameParts& parts)
{
    return ReadRootPathAttribute(attributes, JoinParts(parts, 0, parts.size()).c_str());
}

char* CSkinParser::FindPathAttributeByParts(const IConstNamedAttributes& attributes, const NameParts& parts)
{
    for (std::size_t k = parts.size(); k >= 1; --k) {
        std::unique_ptr<char[]> base(ReadRootPathAttribute(attributes, JoinParts(parts, 0, k).c_str()));
        if (base == nullptr)
            continue;
        CCharString path(base.get());
        System::InsertBeforeExtension(path, JoinParts(parts, k, parts.size()).c_str());
        if (FileExists(path.GetString()))
            return path.Duplicate();
    }
    return nullptr;
}

char* CSkinParser::ReadPathAttributeFromParts(const IConstNamedAttributes& attributes, const NameParts& parts)
{
    if (char* path = ReadJoinedPathAttribute(attributes, parts))
        return path;
    for (std::size_t m = parts.size(); m >= 1; --m) {
        const NameParts first(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(m));
        if (char* path = FindPathAttributeByParts(attributes, first))
            return path;
    }
    return nullptr;
}

char* CSkinParser::ReadPathAttributeWithSuffixParts(const IConstNamedAttributes& attributes, const NameParts& parts,
                                                    const NameParts& suffixParts)
{
    std::string fullName = JoinParts(parts, 0, parts.size());
    fullName += JoinParts(suffixParts, 0, suffixParts.size());
    if (char* path = ReadRootPathAttribute(attributes, fullName.c_str()))
        return path;
    for (std::size_t i = parts.size(); i >= 1; --i) {
        for (std::size_t k = 0; k < suffixParts.size(); ++k) {
            NameParts list(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i));
            list.insert(list.end(), suffixParts.begin() + static_cast<std::ptrdiff_t>(k), suffixParts.end());
            if (char* path = FindPathAttributeByParts(attributes, list))
                return path;
        }
    }
    return nullptr;
}

} // namespace Zorvik::AppEngine
