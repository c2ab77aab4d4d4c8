#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorvik::Runtime {
class IConstDynamicObjectsDictionary;
class IDynamicObject;
} // namespace Zorvik::Runtime

namespace Zorvik::AppEngineAngelScript {

// One node of the model objects arranged by the segments of their ids: "eq.low" is the child
// "low" of the child "eq" of the root, "voices[1].level" the child "level" of the indexed child
// "[1]" of "voices". Children are ordered by the bytes of their segments.
class CASObjectNode {
public:
    using Children = std::map<std::string, std::unique_ptr<CASObjectNode>>;

    explicit CASObjectNode(bool isRoot) : m_isRoot(isRoot) {}

    // Places every object of the dictionary; classes maps a path to the class declared for it.
    void AddObjects(const Runtime::IConstDynamicObjectsDictionary& objects,
                    const std::unordered_map<std::string, std::string>& classes);
    // Places one object under its id; an empty segment or a malformed index ends the walk and
    // leaves the object out.
    void AddObject(const char* id, Runtime::IDynamicObject* object,
                   const std::unordered_map<std::string, std::string>& classes);

    // Adds the name segments of the subtree.
    void CollectNames(std::set<std::string>& names) const;

    const Children& GetNamedChildren() const { return m_namedChildren; }
    const Children& GetIndexedChildren() const { return m_indexedChildren; }
    CASObjectNode* FindNamedChild(const std::string& name) const;
    Runtime::IDynamicObject* GetObject() const { return m_object; }
    // The path as written in the ids, every index written "[]": where declared classes apply.
    const std::string& GetPath() const { return m_path; }
    // The path by the segments scripts see ("default" read as "defaultValue"), indexes "[]".
    const std::string& GetViewPath() const { return m_viewPath; }
    const std::string& GetClassName() const { return m_className; }
    bool IsRoot() const { return m_isRoot; }

    // The index of an index segment ("[12]" gives 12); -1 when it is not a number of 0 or more.
    static int ParseIndex(const std::string& segment);
    // The segments of an id: split at every "." and before every "[".
    static std::vector<std::string> SplitId(const char* id);

private:
    CASObjectNode* GetOrAddChild(const std::string& segment, const std::string& path, const std::string* className);

    Children m_namedChildren;
    Children m_indexedChildren;
    Runtime::IDynamicObject* m_object = nullptr;
    std::string m_path;
    std::string m_viewPath;
    std::string m_className;
    bool m_isRoot;
};

} // namespace Zorvik::AppEngineAngelScript
