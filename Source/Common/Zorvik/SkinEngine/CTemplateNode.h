#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"

#include <vector>

namespace Zorvik::AppEngine {

class CParsedTemplateNodeInstance;

// One recorded element with its attributes as recorded and its children in document order.
// The tree's depth is bounded by the parser's nesting limit, so destroying it recursively is safe.
class CTemplateNode {
public:
    CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes);
    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;
    virtual ~CTemplateNode();

    // Plays the element at once; null when it played to its end, else the paused instance.
    virtual CParsedTemplateNodeInstance* CreateInstance(const Containers::CNamedAttributes& parameters,
                                                        IParserElementHandler* handler);

    // Takes ownership.
    void AppendChild(CTemplateNode* child) { m_children.push_back(child); }

    const Core::CCharString& GetName() const { return m_name; }
    const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }
    Containers::CNamedAttributes& GetAttributes() { return m_attributes; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CTemplateNode* GetChild(int index) const { return m_children[static_cast<std::size_t>(index)]; }

protected:
    Core::CCharString m_name;
    Containers::CNamedAttributes m_attributes;
    std::vector<CTemplateNode*> m_children;
};

// Where a template call's own children go: playing it pauses the template.
class CTemplateContentNode : public CTemplateNode {
public:
    CTemplateContentNode(const char* name, const Containers::IConstNamedAttributes& attributes);
    CParsedTemplateNodeInstance* CreateInstance(const Containers::CNamedAttributes& parameters,
                                                IParserElementHandler* handler) override;
};

// A template: its name is the id, its attributes the default parameters.
class CTemplateRootNode : public CTemplateNode, public IParsedTemplate {
public:
    using CTemplateNode::CreateInstance;

    CTemplateRootNode(const char* id, const Containers::IConstNamedAttributes& defaults);
    ~CTemplateRootNode() override = default;

    IParsedTemplateInstance* CreateInstance(const Containers::IConstNamedAttributes& callAttributes,
                                            IParserElementHandler* handler) override;
    int GetInstanceCount() const override { return m_liveInstances; }

    // Kept by the instances.
    void AddInstance() { ++m_liveInstances; }
    void RemoveInstance() { --m_liveInstances; }

private:
    int m_liveInstances = 0;
};

} // namespace Zorvik::AppEngine
