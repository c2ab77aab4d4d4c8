/*
 * Arranges a flat list of object ids as a tree. AddObjects passes each name to AddObject, which
 * cuts it up with SplitId and walks down from this node, GetOrAddChild finding or making a child
 * per segment. Only the node of the last segment receives the object, so nodes passed on the way
 * may have none. CollectNames and FindNamedChild then read the tree by the names scripts see.
 */
#include "Zorvik/AppEngineAngelScript/CASObjectNode.h"

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Runtime/IConstDynamicObjectsDictionary.h"

#include <charconv>

namespace Zorvik::AppEngineAngelScript {

std::vector<std::string> CASObjectNode::SplitId(const char* id)
{
    std::vector<std::string> segments;
    if (id == nullptr || id[0] == '\0')
        return segments;
    const std::string text(id);
    std::size_t start = 0;
    while (true)
    {
        const std::size_t dot = text.find('.', start);
        const std::string token = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        std::size_t bracket = token.find('[');
        // A token starting with a bracket gives an empty first segment, which makes AddObject
        // leave the id out.
        segments.push_back(token.substr(0, bracket));
        while (bracket != std::string::npos)
        {
            // Each index becomes its own segment: "grid[2][3]" gives "grid", "[2]" and "[3]".
            const std::size_t next = token.find('[', bracket + 1);
            segments.push_back(token.substr(bracket, next == std::string::npos ? std::string::npos : next - bracket));
            bracket = next;
        }
        if (dot == std::string::npos)
            break;
        // After a trailing dot this equals the text's length, still valid for substr, and the next
        // round adds an empty segment.
        start = dot + 1;
    }
    return segments;
}

int CASObjectNode::ParseIndex(const std::string& segment)
{
    if (segment.size() < 3 || segment.front() != '[' || segment.back() != ']')
        return -1;
    // "[-3]" and a number too large for an int both end as -1.
    int index = -1;
    const char* first = segment.data() + 1;
    const char* last = segment.data() + segment.size() - 1;
    const auto [end, error] = std::from_chars(first, last, index);
    return error == std::errc() && end != first && index >= 0 ? index : -1;
}

void CASObjectNode::AddObjects(const Runtime::IConstDynamicObjectsDictionary& objects,
                               const std::unordered_map<std::string, std::string>& classes)
{
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(objects.BuildNamesIterator());
    if (names == nullptr)
        return;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
        AddObject(names->GetValue(), objects.GetObject(names->GetValue()), classes);
}

void CASObjectNode::AddObject(const char* id, Runtime::IDynamicObject* object,
                              const std::unordered_map<std::string, std::string>& classes)
{
    const std::vector<std::string> segments = SplitId(id);
    if (segments.empty())
        return;
    CASObjectNode* node = this;
    std::string path;
    for (const std::string& segment : segments)
    {
        // The index is dropped from the path, so "voices[1].level" looks up "voices", "voices[]"
        // and "voices[].level", and one declared class serves every element.
        if (!segment.empty() && segment[0] == '[')
            path += "[]";
        else
        {
            if (!path.empty())
                path += ".";
            path += segment;
        }
        const auto found = classes.find(path);
        node = node->GetOrAddChild(segment, path, found != classes.end() ? &found->second : nullptr);
        if (node == nullptr)
            return;
    }
    // A later object that reaches the same node replaces the earlier one.
    node->m_object = object;
}

CASObjectNode* CASObjectNode::GetOrAddChild(const std::string& segment, const std::string& path,
                                            const std::string* className)
{
    if (segment.empty())
        return nullptr;
    Children* children = &m_namedChildren;
    std::string name = segment == "default" ? "defaultValue" : segment;
    if (segment[0] == '[')
    {
        // Only "[...]" with no other closing bracket is an index.
        if (segment.find(']') != segment.size() - 1)
            return nullptr;
        children = &m_indexedChildren;
    }
    // The lookup inserts an empty entry for a new name, so the child must be made at once: the
    // other methods use entries unchecked.
    std::unique_ptr<CASObjectNode>& child = (*children)[name];
    if (child == nullptr)
    {
        child = std::make_unique<CASObjectNode>(false);
        if (className != nullptr)
            child->m_className = *className;
        const bool indexed = children == &m_indexedChildren;
        // An empty parent path takes no dot, nor does an index: "voices", then "voices[]", then
        // "voices[].level".
        child->m_viewPath = m_viewPath.empty() || indexed ? m_viewPath : m_viewPath + ".";
        child->m_viewPath += indexed ? "[]" : name;
    }
    // Set on every visit, while the class and view path stay as first made.
    child->m_path = path;
    return child.get();
}

void CASObjectNode::CollectNames(std::set<std::string>& names) const
{
    for (const auto& [name, child] : m_namedChildren)
    {
        names.insert(name);
        child->CollectNames(names);
    }
    // Index segments are not names, but the names below them count.
    for (const auto& entry : m_indexedChildren)
        entry.second->CollectNames(names);
}

CASObjectNode* CASObjectNode::FindNamedChild(const std::string& name) const
{
    // Expects the script spelling: "defaultValue", not "default".
    const auto found = m_namedChildren.find(name);
    return found != m_namedChildren.end() ? found->second.get() : nullptr;
}

} // namespace Zorvik::AppEngineAngelScript
