/*
 * Keeps a table of element definitions and uses them to fill in the attributes of elements that
 * refer to them. Define and AddDefinition check a definition and store a copy of its name and
 * attributes; ApplyDefinition and GetBaseType look it up later by name. The table owns the
 * duplicated key text as well as the attribute objects, so removing an entry has to free both.
 */
#include "Zorvik/SkinEngine/CDefineParser.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"

namespace Zorvik::AppEngine {

using Containers::CNamedAttributes;

namespace {
const char* const kBaseType = "base_type";
}

CDefineParser::CDefineParser(Core::IMessageLog* log) : m_log(log) {}

CDefineParser::~CDefineParser()
{
    Clear();
    CoreUtilities::DestroyStringKeyedMap(m_definitions);
}

void CDefineParser::Log(int severity, const char* name, const char* text) const
{
    if (m_log == nullptr)
        return;
    Core::CCharString message(name);
    message.Append(text);
    m_log->LogMessage(severity, message.GetString(), 0);
}

void CDefineParser::Define(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (!IsDefined(name)) {
        AddDefinition(name, attributes);
        return;
    }
    // The old entry goes first because emplace below would not replace an existing key. The new
    // definition may still be refused, which leaves the name undefined.
    Undefine(name);
    AddDefinition(name, attributes);
    Log(Core::kMessageWarning, name, ": this element has already been defined. The new definition overrides the previous one.");
}

void CDefineParser::AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (name == nullptr)
        return;
    const char* baseType = attributes.GetAttribute(kBaseType);
    if (baseType == nullptr) {
        Log(Core::kMessageError, name, ": invalid definition, the mandatory 'base_type' attribute is not defined");
        return;
    }
    if (CoreUtilities::StrEqual(baseType, name)) {
        Log(Core::kMessageError, name, ": base_type cannot be the same as the defined element name.");
        return;
    }
    m_definitions.emplace(CoreUtilities::StrDuplicate(name), new CNamedAttributes(attributes));
}

const char* CDefineParser::ApplyDefinition(const char* name, Containers::INamedAttributes& attributes) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_definitions.find(name);
    if (found == m_definitions.end())
        return nullptr;
    const CNamedAttributes& defaults = *found->second;
    // Values written on the element win: a definition with width 80 leaves an element's width 100
    // alone but supplies it when absent. "base_type" is copied by the same rule. Only one level is
    // applied; a base type that is itself defined takes another call with the returned name.
    defaults.ForEachAttribute([&attributes](const char* attribute, const char* value) {
        if (attributes.GetAttribute(attribute) == nullptr)
            attributes.SetAttribute(attribute, value);
    });
    return defaults.GetAttribute(kBaseType);
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_definitions.find(name);
    return found != m_definitions.end() ? found->second->GetAttribute(kBaseType) : nullptr;
}

bool CDefineParser::IsDefined(const char* name) const
{
    return name != nullptr && m_definitions.find(name) != m_definitions.end();
}

void CDefineParser::Undefine(const char* name)
{
    if (name == nullptr)
        return;
    const auto found = m_definitions.find(name);
    if (found == m_definitions.end())
        return;
    // The key pointer is saved before the entry goes and freed only after the erase, so the map
    // never holds a key that is already deleted.
    const char* key = found->first;
    delete found->second;
    m_definitions.erase(found);
    delete[] key;
}

void CDefineParser::Clear()
{
    for (auto& entry : m_definitions)
        delete entry.second;
    CoreUtilities::ClearStringKeyedMap(m_definitions);
}

} // namespace Zorvik::AppEngine
