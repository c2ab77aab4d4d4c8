/*
 * Holds the recorded form of a template as a tree of nodes and starts its playback. Each node owns
 * its children and makes an instance that plays it through the handler. An ordinary node plays at
 * once and leaves an instance behind only when it pauses, a content node hands back an unplayed
 * instance, and a root node makes the instance for a whole template call.
 */
#include "Zorvik/SkinEngine/CTemplateNode.h"

#include "Zorvik/SkinEngine/CParsedTemplateNodeInstance.h"

namespace Zorvik::AppEngine {

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes)
    : m_name(name), m_attributes(attributes)
{
}

CTemplateNode::~CTemplateNode()
{
    // Children are held as plain pointers, so this is where a subtree is freed. A node must
    // therefore have just one parent.
    for (CTemplateNode* child : m_children)
        delete child;
}

CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(const Containers::CNamedAttributes& parameters,
                                                           IParserElementHandler* handler)
{
    auto* instance = new CParsedTemplateNodeInstance(handler, this);
    // Play returning false means the element paused. The instance then holds the position and
    // passes to the caller, who must keep it to go on; a finished one is deleted here.
    if (!instance->Play(parameters))
        return instance;
    delete instance;
    return nullptr;
}

CTemplateContentNode::CTemplateContentNode(const char* name, const Containers::IConstNamedAttributes& attributes)
    : CTemplateNode(name, attributes)
{
}

CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(const Containers::CNamedAttributes&,
                                                                  IParserElementHandler* handler)
{
    // Not played here, so the result is never null. The caller reads that as a pause, which is the
    // point where the call's own children come in.
    return new CParsedTemplateContentNodeInstance(handler, this);
}

CTemplateRootNode::CTemplateRootNode(const char* id, const Containers::IConstNamedAttributes& defaults)
    : CTemplateNode(id, defaults)
{
    // The id names the template and is already kept as the node's name. Left among the attributes,
    // it would act as a default parameter.
    m_attributes.RemoveAttribute("id");
}

IParsedTemplateInstance* CTemplateRootNode::CreateInstance(const Containers::IConstNamedAttributes& callAttributes,
                                                           IParserElementHandler* handler)
{
    return new CParsedTemplateRootNodeInstance(handler, this, callAttributes);
}

} // namespace Zorvik::AppEngine
