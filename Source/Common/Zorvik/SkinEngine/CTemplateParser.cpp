/*
 * Records elements into template trees and keeps the finished templates by id. BeginTemplate makes
 * a root, stores it in the map and puts it at the bottom of the node stack; StartElement then
 * appends a node to the top one and pushes it, EndElement pops it, and EndTemplate pops the root.
 * The map owns the trees and the stack only points into them. When a template is refused the stack
 * stays empty, and its body passes by unrecorded while nested elements are still counted.
 */
#include "Zorvik/SkinEngine/CTemplateParser.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/SkinEngine/CTemplateNode.h"

namespace Zorvik::AppEngine {

CTemplateParser::CTemplatesMap::~CTemplatesMap()
{
    Clear();
    CoreUtilities::DestroyStringKeyedMap(m_templates);
}

IParsedTemplate* CTemplateParser::CTemplatesMap::GetTemplate(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_templates.find(name);
    return found != m_templates.end() ? found->second : nullptr;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::DetachTemplate(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_templates.find(name);
    if (found == m_templates.end())
        return nullptr;
    // The key is the map's own copy, so its address is saved before the entry goes and it is freed
    // only after, when the map no longer refers to it. The root is not deleted: it now belongs to
    // the caller.
    const char* key = found->first;
    CTemplateRootNode* root = found->second;
    m_templates.erase(found);
    delete[] key;
    return root;
}

bool CTemplateParser::CTemplatesMap::AddTemplate(CTemplateRootNode* root)
{
    const char* id = root->GetName().GetString();
    if (m_templates.find(id) != m_templates.end())
        return false;
    // The id is duplicated so that the key has its own lifetime, apart from the name inside the
    // root. DetachTemplate can then free the key and leave the root whole.
    m_templates.emplace(CoreUtilities::StrDuplicate(id), root);
    return true;
}

void CTemplateParser::CTemplatesMap::Clear()
{
    // The roots are deleted while the entries still exist, as the map holds them as plain
    // pointers.
    for (auto& entry : m_templates)
        delete entry.second;
    CoreUtilities::ClearStringKeyedMap(m_templates);
}

CTemplateParser::CTemplateParser(const char* elementName, const char* marker, Core::IMessageLog* log)
    : m_log(log), m_elementName(elementName != nullptr ? elementName : ""), m_marker(marker != nullptr ? marker : "")
{
}

CTemplateParser::~CTemplateParser() = default;

void CTemplateParser::Reset()
{
    // Deleting the templates leaves the stack's pointers dangling, so the stack must be emptied
    // before another element arrives.
    m_templates.Clear();
    m_nodeStack.clear();
    m_nestingDepth = 0;
    m_markerUsed = false;
}

bool CTemplateParser::BeginTemplate(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr) {
        // Without a log a missing id or a duplicate is passed over: the result is true, yet
        // nothing was pushed, so the body is swallowed.
        if (m_log == nullptr)
            return true;
        m_log->LogMessage(Core::kMessageError, "id attribute missing in template definition.", 0);
        return false;
    }
    if (CreateTemplate(id, attributes))
        return true;
    if (m_log == nullptr)
        return true;
    Core::CCharString message("'");
    message.Append(id);
    message.Append("': template already defined.");
    m_log->LogMessage(Core::kMessageError, message.GetString(), 0);
    return false;
}

bool CTemplateParser::CreateTemplate(const char* id, const Containers::IConstNamedAttributes& attributes)
{
    auto* root = new CTemplateRootNode(id, attributes);
    // A refused root still belongs to this method. It is pushed only once the map has it, so the
    // stack never points to a deleted root.
    if (!m_templates.AddTemplate(root)) {
        delete root;
        return false;
    }
    m_nodeStack.push_back(root);
    return true;
}

bool CTemplateParser::EndTemplate()
{
    if (!m_nodeStack.empty())
        m_nodeStack.pop_back();
    m_markerUsed = false;
    return true;
}

void CTemplateParser::StartElement(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    // Counted before the empty-stack test, so nested definitions are matched even inside a refused
    // template. With the element name TEMPLATE, an inner TEMPLATE raises the depth to 1 and its
    // end tag brings it back to 0.
    if (m_elementName == name)
        ++m_nestingDepth;
    if (m_nodeStack.empty())
        return;
    CTemplateNode* node = nullptr;
    // The marker counts only at depth 0. Inside a nested definition it belongs to that one and is
    // recorded as an ordinary element.
    if (m_marker.GetLength() > 0 && m_marker == name && m_nestingDepth == 0) {
        // With a log, a repeated marker brings a warning and falls through to become an ordinary
        // node, so its children are still recorded.
        if (m_markerUsed && m_log != nullptr) {
            Core::CCharString message(m_marker);
            message.Append(": cannot be used multiple times within a TEMPLATE");
            m_log->LogMessage(Core::kMessageWarning, message.GetString(), 0);
        } else {
            node = new CTemplateContentNode(name, attributes);
            m_markerUsed = true;
        }
    }
    if (node == nullptr)
        node = new CTemplateNode(name, attributes);
    // Appending hands the node to its parent; the push makes it the parent of what comes next. For
    // B holding C the stack grows from root to root, B and then root, B, C.
    m_nodeStack.back()->AppendChild(node);
    m_nodeStack.push_back(node);
}

void CTemplateParser::EndElement(const char* name)
{
    // The stack may be empty here, as the end tags of a refused template's body arrive too.
    if (!m_nodeStack.empty())
        m_nodeStack.pop_back();
    if (m_elementName == name)
        --m_nestingDepth;
}

} // namespace Zorvik::AppEngine
