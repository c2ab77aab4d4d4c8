/*
 * Replays recorded template nodes into a parser element handler, with pauses. Each instance keeps
 * its place in m_nextChild and m_currentChild, so a repeated Play descends to the paused child,
 * finishes it and carries on. False travels up through all the parents.
 */
#include "Zorvik/SkinEngine/CParsedTemplateNodeInstance.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/CTemplateNode.h"
#include "Zorvik/SkinEngine/IParserElementHandler.h"
#include "Zorvik/SkinEngine/SubstituteVariables.h"

namespace Zorvik::AppEngine {

using Containers::CNamedAttributes;

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(IParserElementHandler* handler, CTemplateNode* node)
    : m_handler(handler), m_node(node)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance()
{
    // Set only if playing was dropped during a pause; deleting it frees the chain of paused
    // instances below.
    delete m_currentChild;
}

bool CParsedTemplateNodeInstance::PlayChildren(const CNamedAttributes& parameters)
{
    if (m_currentChild != nullptr) {
        if (!m_currentChild->Play(parameters))
            return false;
        delete m_currentChild;
        m_currentChild = nullptr;
    }
    // A non-null instance means the child paused. If the second of three pauses, m_nextChild is
    // already 2, so the next call resumes it and then starts the third.
    while (m_nextChild < m_node->GetChildCount()) {
        if (m_currentChild != nullptr)
            return false;
        m_currentChild = m_node->GetChild(m_nextChild++)->CreateInstance(parameters, m_handler);
    }
    // Catches a pause in the last child, which the loop ends too early to see.
    return m_currentChild == nullptr;
}

bool CParsedTemplateNodeInstance::Play(const CNamedAttributes& parameters)
{
    if (!m_started) {
        m_started = true;
        // Substitution works on a copy, so the recorded node keeps its placeholders for later
        // calls.
        CNamedAttributes attributes(m_node->GetAttributes());
        SubstituteAttributeValues(parameters, attributes, '$');
        m_handler->HandleStartElement(m_node->GetName().GetString(), attributes);
    }
    if (!PlayChildren(parameters))
        return false;
    m_handler->HandleEndElement(m_node->GetName().GetString());
    return true;
}

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(IParserElementHandler* handler, CTemplateRootNode* root,
                                                                 const Containers::IConstNamedAttributes& callAttributes)
    : CParsedTemplateNodeInstance(handler, root), m_root(root), m_parameters(root->GetAttributes())
{
    // The template's own attributes serve as defaults beneath the call's.
    m_parameters.SetAttributes(callAttributes);
    m_root->AddInstance();
}

CParsedTemplateRootNodeInstance::~CParsedTemplateRootNodeInstance()
{
    m_root->RemoveInstance();
}

bool CParsedTemplateRootNodeInstance::Play()
{
    return PlayChildren(m_parameters);
}

bool CParsedTemplateRootNodeInstance::Play(const CNamedAttributes&)
{
    // A call keeps its own parameters; the caller's are ignored here.
    return Play();
}

void CParsedTemplateRootNodeInstance::SubstituteParameters(const char* text, char*& output) const
{
    Core::CCharString substituted(text);
    SubstituteVariables(m_parameters, substituted, '$');
    output = substituted.Duplicate();
}

} // namespace Zorvik::AppEngine
