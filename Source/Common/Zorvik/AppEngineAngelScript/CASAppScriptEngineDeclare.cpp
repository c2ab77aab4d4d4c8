/*
 * Turns the skin's model objects into script classes. PreCompile builds a temporary tree of the
 * objects, and DeclareNode walks it from the leaves up, because a parent's handles need the type
 * names of its children. Objects of the same shape share a registered class, found by a key made
 * of type, members and element type. What outlives the tree are the maps: global types, root
 * members, layouts and element reserves, by which the proxies are laid out later. Class names
 * given through DeclareObjectClass have to arrive before PreCompile, which reads them while
 * building the tree.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zorvik/AppEngineAngelScript/CASObjectNode.h"
#include "Zorvik/AppEngineAngelScript/CASSkinScriptCache.h"
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ScriptViewNames.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

// A child that received a type. The order of these in a vector is the order of the handles in the
// parent's block, so it must be the same for the key, the layout and the registration. The
// estimate counts the child itself and what it holds.
struct CASScriptMember {
    int estimate;
    std::string typeText;
    std::string name;
};

namespace {

// Type "T" with elements of "Zv::B" and a member "x" of "Zv::A" gives "T{Zv::B[];Zv::A x;}". Order
// counts: the same members in another order make another key, as their handles would lie at other
// offsets.
std::string MakeDeclarationKey(const std::string& typeName, const std::vector<CASScriptMember>& members,
                               const std::string& elementType)
{
    // A collection's members belong to its key too: two collections sharing a class must
    // have their member handles in the same places.
    std::string key = typeName + "{";
    if (!elementType.empty())
        key += elementType + "[];";
    for (const CASScriptMember& member : members)
        key += member.typeText + " " + member.name + ";";
    return key + "}";
}

void LogWarning(Core::IMessageLog* log, const std::string& text)
{
    if (log != nullptr)
        log->LogMessage(Core::kMessageWarning, text.c_str(), 0);
}

std::string LeftOutBecause(const std::string& path, const std::string& reason)
{
    return path + " is left out of the script view: " + reason;
}

} // namespace

Core::CCharString CASAppScriptEngine::DescribeObjectPlace(const std::string& path) const
{
    return m_objectPlaces != nullptr ? m_objectPlaces->DescribeObjectPlace(path.c_str()) : Core::CCharString();
}

bool CASAppScriptEngine::DeclareObjectClass(const char* objectPath, const char* className)
{
    if (objectPath == nullptr || className == nullptr)
        return false;
    // The first class named for a path stays: a second call for it returns false and changes
    // nothing.
    return m_objectClasses.emplace(objectPath, className).second;
}

std::unique_ptr<CASObjectNode> CASAppScriptEngine::BuildTree(const Runtime::IConstDynamicObjectsDictionary& objects)
{
    auto root = std::make_unique<CASObjectNode>(true);
    root->AddObjects(objects, m_objectClasses);
    return root;
}

bool CASAppScriptEngine::PreCompile(const Runtime::IConstDynamicObjectsDictionary& objects, Core::IMessageLog* log)
{
    const std::unique_ptr<CASObjectNode> root = BuildTree(objects);
    // Covers all classes DeclareNode registers below, so that they go together.
    const AngelScriptEngine::CASEngine::CRegistrationGroup group(*m_host);
    // A class named as an object would hide it, or be hidden, depending on where it is used.
    m_segmentNames.clear();
    // Collected from the whole tree before any class is declared, since the class name of an early
    // object may equal the name of one visited later.
    root->CollectNames(m_segmentNames);
    m_blockEstimate = DeclareNode(*root, log).estimate;
    // Objects that cannot be shown are warned about and left out; they do not make the call fail.
    return true;
}

// A name the script library would refuse, or that would hide something scripts use, is left
// out with a warning: one refused registration makes the library refuse every later build.
CASAppScriptEngine::CDeclaration CASAppScriptEngine::DeclareNode(CASObjectNode& node, Core::IMessageLog* log)
{
    asIScriptEngine* engine = m_host->GetEngine();
    // The root stands for no model object, so its kind is not asked for. Its children become
    // globals, not members, hence the -1 in the name check below.
    const int kind = node.IsRoot() ? kObjectProxy : GetProxyKind(node.GetObject());
    std::vector<CASScriptMember> members;
    for (const auto& [name, child] : node.GetNamedChildren())
    {
        if (engine != nullptr && !IsUsableScriptName(engine, name, node.IsRoot() ? -1 : kind))
        {
            const Core::CCharString place = DescribeObjectPlace(child->GetPath());
            const CoreUtilities::CMessageLocation location(place.GetString());
            LogWarning(log, LeftOutBecause(child->GetPath(), "\"" + name + "\" is no usable script name"));
            // The whole branch goes: the children of a refused name are not visited and get no
            // class or layout.
            continue;
        }
        const CDeclaration declared = DeclareNode(*child, log);
        // An estimate of 0 marks a child that was left out, such as a collection without elements.
        // It was already warned about, so it is dropped silently here.
        if (declared.estimate > 0 && !declared.typeText.empty())
            members.push_back({declared.estimate, declared.typeText, name});
    }

    std::string elementType;
    int elementEstimate = 0;
    if (!node.GetIndexedChildren().empty())
    {
        // The first indexed child gives the type for the whole collection; the others are not
        // declared.
        const CDeclaration element = DeclareNode(*node.GetIndexedChildren().begin()->second, log);
        if (element.estimate > 0)
        {
            elementType = element.typeText;
            elementEstimate = element.estimate;
        }
    }

    // The root gets no class: its members are noted as globals, and their order in m_rootMembers
    // is that of the handles in the root block. Two members estimated at 1 and 3 give 4.
    if (node.IsRoot())
    {
        int estimate = 0;
        m_rootMembers.clear();
        for (const CASScriptMember& member : members)
        {
            m_globalTypes.emplace(member.name, member.typeText);
            m_rootMembers.push_back(member.name);
            estimate += member.estimate;
        }
        return {std::string(), estimate};
    }

    std::string typeName = GetProxyTypeName(kind);
    // A collection type is registered with its element type, so without an element there is none
    // to register. The empty result tells the parent to leave it out, and no layout is noted.
    if (kind == kCollectionProxy && elementType.empty())
    {
        const Core::CCharString place = DescribeObjectPlace(node.GetPath());
        const CoreUtilities::CMessageLocation location(place.GetString());
        LogWarning(log, LeftOutBecause(node.GetPath(), "the collection has no element"));
        return {};
    }
    std::vector<std::string> memberNames;
    for (const CASScriptMember& member : members)
        memberNames.push_back(member.name);
    // Noted before the returns below, so that objects using a base type have a layout too. It
    // lists just the children that were kept.
    m_layouts[node.GetViewPath()] = CNodeLayout{kind, memberNames};
    // Nothing to add to the base type, so no class is registered for it.
    if (members.empty() && elementType.empty())
        return {"Zv::" + typeName, 1};
    if (kind == kCollectionProxy && !node.GetPath().empty())
        m_elementReserves.emplace(node.GetPath(), elementEstimate);
    if (engine == nullptr)
        return {"Zv::" + typeName, 1};

    // The key uses the base type's name, not the generated one, or no two objects would ever
    // match.
    const std::string key = MakeDeclarationKey(typeName, members, elementType);
    std::string nameSpace = "Zv";
    int estimate = 1;
    const auto shared = m_classByDeclaration.find(key);
    if (shared != m_classByDeclaration.end())
    {
        typeName = shared->second;
        estimate = 1 + static_cast<int>(members.size());
    }
    else
    {
        const std::string generated = "_" + typeName + "Class" + std::to_string(++m_classCounter);
        m_classByDeclaration.emplace(key, generated);
        typeName = generated;
        estimate = RegisterNodeClass(kind, generated, "Zv", members, elementType);
    }

    // A class named by the skin is registered besides the generated one, with the same members but
    // in the global namespace. If "Knob" is declared for two objects with equal keys, the second
    // reuses it; if the keys differ, the second keeps its generated class and a warning shows both
    // keys.
    const std::string& declared = node.GetClassName();
    if (!declared.empty())
    {
        const auto previous = m_declarationByClass.find(declared);
        if (previous != m_declarationByClass.end())
        {
            if (previous->second == key)
            {
                typeName = declared;
                nameSpace.clear();
            }
            else
                LogWarning(log, node.GetPath() + " is incompatible with previous definition of " + declared + ":\n" +
                                    key + "\nvs\n" + previous->second);
        }
        else if (!IsUsableClassName(engine, declared) || m_segmentNames.count(declared) != 0)
            LogWarning(log, node.GetPath() + " keeps its generated class: \"" + declared +
                                "\" is no usable class name");
        else
        {
            m_declarationByClass.emplace(declared, key);
            typeName = declared;
            nameSpace.clear();
            estimate = RegisterNodeClass(kind, declared, "", members, elementType);
        }
    }
    return {nameSpace.empty() ? typeName : nameSpace + "::" + typeName, estimate};
}

int CASAppScriptEngine::RegisterNodeClass(int kind, const std::string& className, const char* nameSpace,
                                          const std::vector<CASScriptMember>& members, const std::string& elementType)
{
    asIScriptEngine* engine = m_host->GetEngine();
    const char* name = className.c_str();
    // Recorded for the key of the compiled code: a skin whose objects changed shape must not load
    // code compiled against other member offsets.
    CASSkinScriptCache::AppendField(m_registrations, std::string(nameSpace) + "::" + className + " " +
                                                         std::to_string(kind) + " " +
                                                         MakeDeclarationKey(className, members, elementType));
    // Kinds without a case of their own are registered as plain object proxies. The type has to
    // exist before the loop below adds properties to it.
    switch (kind)
    {
    case kParamProxy: RegisterParamProxyType(engine, name, nameSpace); break;
    case kConstParamProxy: RegisterConstParamProxyType(engine, name, nameSpace); break;
    case kStringProxy: RegisterStringProxyType(engine, name, nameSpace); break;
    case kConstStringProxy: RegisterConstStringProxyType(engine, name, nameSpace); break;
    case kCurveProxy: RegisterCurveProxyType(engine, name, nameSpace); break;
    case kConstCurveProxy: RegisterConstCurveProxyType(engine, name, nameSpace); break;
    case kSurfaceProxy: RegisterSurfaceProxyType(engine, name, nameSpace); break;
    case kConstSurfaceProxy: RegisterConstSurfaceProxyType(engine, name, nameSpace); break;
    case kPropertyProxy: RegisterPropertyProxyType(engine, name, nameSpace); break;
    case kConstPropertyProxy: RegisterConstPropertyProxyType(engine, name, nameSpace); break;
    case kActionProxy: RegisterActionProxyType(engine, name, nameSpace); break;
    case kCollectionProxy: RegisterCollectionProxyType(engine, name, elementType.c_str(), nameSpace); break;
    case kEventProxy: RegisterEventProxyType(engine, name, nameSpace); break;
    default: RegisterObjectProxyType(engine, name, nameSpace); break;
    }
    // A member handle cannot be reassigned: the block holds no reference for a script to release.
    int offset = static_cast<int>(GetProxySize(kind));
    int estimate = 1;
    // The handles follow the proxy itself, 8 bytes apart: after a proxy of 40 bytes the third lies
    // at 40 + 2 * 8 = 56. The estimate is 1 for the object plus those of its members, so members
    // of 1 and 3 give 5.
    for (const CASScriptMember& member : members)
    {
        // The script engine looks the class name up from its default namespace, so that is
        // switched for the call and put back afterwards.
        const std::string previous = engine->GetDefaultNamespace();
        engine->SetDefaultNamespace(nameSpace);
        engine->RegisterObjectProperty(name, (member.typeText + "@ const " + member.name).c_str(), offset);
        engine->SetDefaultNamespace(previous.c_str());
        offset += 8;
        estimate += member.estimate;
    }
    return estimate;
}

int CASAppScriptEngine::GetElementReserve(const std::string& path) const
{
    const auto found = m_elementReserves.find(path);
    // 0 for a path at which no collection was declared.
    return found != m_elementReserves.end() ? found->second : 0;
}

} // namespace Zorvik::AppEngineAngelScript
