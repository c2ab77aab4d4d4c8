#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"
#include "Zorvik/SkinEngine/IParsedTemplatesMap.h"

#include <vector>

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

class CTemplateNode;
class CTemplateRootNode;

// Records trees of elements as templates: the TEMPLATE definitions, the body of a REPEAT and
// the content an element command asked to keep. The element name is the one that drives the
// parser ("TEMPLATE", "REPEAT" or empty): its own elements nested inside a recording are
// counted, so that the caller can tell the closing tag of the recording from theirs.
class CTemplateParser {
public:
    class CTemplatesMap : public IParsedTemplatesMap {
    public:
        CTemplatesMap() = default;
        CTemplatesMap(const CTemplatesMap&) = delete;
        CTemplatesMap& operator=(const CTemplatesMap&) = delete;
        ~CTemplatesMap() override;

        IParsedTemplate* GetTemplate(const char* name) const override;
        IParsedTemplate* DetachTemplate(const char* name) override;

        // False (the root is not taken) when the id exists.
        bool AddTemplate(CTemplateRootNode* root);
        void Clear();
        int GetCount() const { return static_cast<int>(m_templates.size()); }
        // The templates in the map's order; a visitor taking (id, root node).
        template <class F> void ForEachTemplate(F visit) const
        {
            for (const auto& entry : m_templates)
                visit(entry.first, *entry.second);
        }

    private:
        CoreUtilities::TStringKeyedMap<CTemplateRootNode*> m_templates;
    };

    // A null marker is the empty text (no inner-content mark); the log may be null.
    CTemplateParser(const char* elementName, const char* marker, Core::IMessageLog* log);
    CTemplateParser(const CTemplateParser&) = delete;
    CTemplateParser& operator=(const CTemplateParser&) = delete;
    virtual ~CTemplateParser();

    // Begins the template named by "id"; the other attributes are its default parameters.
    virtual bool BeginTemplate(const Containers::IConstNamedAttributes& attributes);
    virtual bool EndTemplate();
    virtual void StartElement(const char* name, const Containers::IConstNamedAttributes& attributes);
    virtual void EndElement(const char* name);
    virtual bool CreateTemplate(const char* id, const Containers::IConstNamedAttributes& attributes);

    // Deletes every template and forgets the recording in progress.
    void Reset();

    CTemplatesMap& GetTemplates() { return m_templates; }
    const CTemplatesMap& GetTemplates() const { return m_templates; }
    // An element of the body is open, or the template was refused and its body is swallowed.
    bool HoldsBodyElement() const { return m_nodeStack.size() != 1; }
    int GetNestingDepth() const { return m_nestingDepth; }

private:
    CTemplatesMap m_templates;
    Core::IMessageLog* m_log;
    std::vector<CTemplateNode*> m_nodeStack;
    Core::CCharString m_elementName;
    Core::CCharString m_marker;
    bool m_markerUsed = false;
    int m_nestingDepth = 0;
};

} // namespace Zorvik::AppEngine
