#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"

namespace Zorvik::AppEngine {

class CTemplateNode;
class CTemplateRootNode;
class IParserElementHandler;

// The playing of one recorded element: its start (attributes with the parameters filled in),
// its children one after another, its end. A child that pauses (it reached the inner-content
// mark) pauses every instance above it; the next Play goes on from there.
class CParsedTemplateNodeInstance {
public:
    CParsedTemplateNodeInstance(IParserElementHandler* handler, CTemplateNode* node);
    CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
    CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;
    virtual ~CParsedTemplateNodeInstance();

    // True when the element has played to its end.
    virtual bool Play(const Containers::CNamedAttributes& parameters);

protected:
    // Resumes the paused child, then starts the next ones; false when a child paused.
    bool PlayChildren(const Containers::CNamedAttributes& parameters);

    IParserElementHandler* m_handler;
    CTemplateNode* m_node;
    int m_nextChild = 0;
    CParsedTemplateNodeInstance* m_currentChild = nullptr;
    bool m_started = false;
};

// The inner-content mark: it emits nothing and finishes when played again.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance {
public:
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;
    bool Play(const Containers::CNamedAttributes&) override { return true; }
};

// A template call: plays the template's children (the call's own element is not emitted) with
// the call's parameters.
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public IParsedTemplateInstance {
public:
    CParsedTemplateRootNodeInstance(IParserElementHandler* handler, CTemplateRootNode* root,
                                    const Containers::IConstNamedAttributes& callAttributes);
    ~CParsedTemplateRootNodeInstance() override;

    bool Play() override;
    bool Play(const Containers::CNamedAttributes& parameters) override;
    void SubstituteParameters(const char* text, char*& output) const override;

    const Containers::CNamedAttributes& GetParameters() const { return m_parameters; }

private:
    CTemplateRootNode* m_root;
    Containers::CNamedAttributes m_parameters;
};

} // namespace Zorvik::AppEngine
