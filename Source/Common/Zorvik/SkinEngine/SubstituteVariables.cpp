#include "Zorvik/SkinEngine/SubstituteVariables.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"

#include <cstring>
#include <memory>

namespace Zorvik::AppEngine {

using Core::CCharString;

bool SubstituteVariables(const Containers::IConstNamedAttributes& names, CCharString& text, char delimiter)
{
    const char* source = text.GetString();
    const char* open = std::strchr(source, delimiter);
    if (open == nullptr || delimiter == '\0')
        return false;
    CCharString output;
    CCharString name;
    const char* copied = source;
    bool changed = false;
    for (const char* close = std::strchr(open + 1, delimiter); close != nullptr;
         open = close, close = std::strchr(open + 1, delimiter)) {
        name.Assign("", false);
        name.Append(open + 1, static_cast<int>(close - open - 1));
        const char* value = names.GetAttribute(name.GetString());
        if (value == nullptr)
            continue;
        // After a replacement the copy position may already be past the opening delimiter
        // (the closing one of the previous name opened this one): nothing lies between.
        if (open > copied)
            output.Append(copied, static_cast<int>(open - copied));
        output.Append(value);
        copied = close + 1;
        changed = true;
    }
    if (changed) {
        output.Append(copied);
        text = output;
    }
    return changed;
}

bool SubstituteAttributeValues(const Containers::IConstNamedAttributes& names, Containers::INamedAttributes& attributes,
                               char delimiter)
{
    bool changed = false;
    auto substitute = [&](const char* name, const char* value) {
        if (std::strchr(value, delimiter) == nullptr)
            return;
        CCharString text(value);
        if (SubstituteVariables(names, text, delimiter)) {
            attributes.SetAttribute(name, text.GetString());
            changed = true;
        }
    };
    // Every element goes through here: the framework's own sets are walked without iterators.
    if (auto* named = dynamic_cast<Containers::CNamedAttributes*>(&attributes)) {
        named->ForEachAttribute(substitute);
        return changed;
    }
    std::unique_ptr<Containers::IConstValueIterator<const char*>> keys(attributes.BuildNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.BuildValuesIterator());
    if (keys == nullptr || values == nullptr)
        return false;
    for (keys->MoveToBegin(), values->MoveToBegin(); !keys->IsAtEnd() && !values->IsAtEnd();
         keys->MoveNext(), values->MoveNext())
        substitute(keys->GetValue(), values->GetValue());
    return changed;
}

} // namespace Zorvik::AppEngine
