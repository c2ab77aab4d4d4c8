#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

// The elements a skin defined as variants of others: each name maps to its attributes as
// written, the mandatory "base_type" included, which become defaults of the element.
class CDefineParser {
public:
    // The log may be null: nothing is reported then.
    explicit CDefineParser(Core::IMessageLog* log);
    CDefineParser(const CDefineParser&) = delete;
    CDefineParser& operator=(const CDefineParser&) = delete;
    virtual ~CDefineParser();

    // Replaces a previous definition of the name (warning), even when the new one is refused.
    virtual void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    // Stores the definition unless "base_type" is missing or names the element itself.
    virtual void AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes);

    // Adds the definition's attributes the element lacks and returns its base type, or null when
    // the name is not defined. The text belongs to the table.
    const char* ApplyDefinition(const char* name, Containers::INamedAttributes& attributes) const;
    const char* GetBaseType(const char* name) const;
    bool IsDefined(const char* name) const;
    void Undefine(const char* name);
    void Clear();

    int GetCount() const { return static_cast<int>(m_definitions.size()); }
    // The definitions in the table's order; a visitor taking (name, attributes).
    template <class F> void ForEachDefinition(F visit) const
    {
        for (const auto& entry : m_definitions)
            visit(entry.first, static_cast<const Containers::CNamedAttributes&>(*entry.second));
    }

private:
    using Map = CoreUtilities::TStringKeyedMap<Containers::CNamedAttributes*>;

    void Log(int severity, const char* name, const char* text) const;

    Core::IMessageLog* m_log;
    Map m_definitions;
};

} // namespace Zorvik::AppEngine
