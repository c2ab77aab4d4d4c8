/*
 * Lays the model's objects out as memory blocks that scripts read as class instances: a proxy in
 * front, then one handle per declared member. Build does this once for the whole dictionary and
 * registers the top blocks as script globals. When a collection update ends, a fresh node tree is
 * walked against the existing blocks, which stay at their addresses while missing collection
 * elements are filled. Both walks take the member order from m_rootMembers and m_layouts, so a
 * handle's position means the same member in each. The fixed part has one proxy tree, and each
 * collection element has its own.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zorvik/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zorvik/AppEngineAngelScript/CASEventProviderProxy.h"
#include "Zorvik/AppEngineAngelScript/CASObjectNode.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/CASSkinScriptCache.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/DataModel/IConstCollection.h"
#include "Zorvik/Runtime/InterfaceOf.h"

#include <algorithm>
#include <new>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

using namespace DataModel::Objects;

// Placement new into a block that the tree already holds: Proxy must fit in GetProxySize of its
// kind, because the handles begin right behind it.
template <class Proxy, class I>
CASProxyBase* ConstructValueProxy(void* block, CASProxyTree& tree, Runtime::IDynamicObject* object)
{
    return new (block) Proxy(&tree, Runtime::InterfaceOf<I>(object));
}

// The kind must be the one the block was allocated for, as it sets where the handles start: with a
// proxy size of 64 and 8-byte pointers, three members have their handles at 64, 72 and 80.
void** GetHandles(void* block, int kind)
{
    return reinterpret_cast<void**>(static_cast<char*>(block) + GetProxySize(kind));
}

} // namespace

// Works once: a second call returns false and leaves the first tree as it is. The dictionary is
// kept by address and read again by EndCollectionUpdate, so it must outlive those updates.
bool CASAppScriptEngine::Build(const Runtime::IConstDynamicObjectsDictionary& objects, int)
{
    if (m_proxyTree != nullptr)
        return false;
    m_objects = &objects;
    const std::unique_ptr<CASObjectNode> root = BuildTree(objects);
    m_proxyTree = new CASProxyTree(m_blockEstimate);
    m_proxyTree->SetValid();
    {
        // The view's globals.
        const AngelScriptEngine::CASEngine::CRegistrationGroup group(*m_host);
        m_rootBlock = BuildNodeProxies(*root, *m_proxyTree);
    }
    // Cleared only now because building the root reads m_globalTypes. m_layouts and m_rootMembers
    // stay, since later resyncs and new elements still look them up.
    m_globalTypes.clear();
    m_objectClasses.clear();
    m_classByDeclaration.clear();
    m_declarationByClass.clear();
    return true;
}

// A block is laid out by the class declared for its path, whatever children the node has now;
// an object of another kind than declared gets no block, and scripts see a null handle.
void* CASAppScriptEngine::BuildNodeProxies(CASObjectNode& node, CASProxyTree& tree)
{
    if (m_host->GetEngine() == nullptr)
        return nullptr;
    if (node.IsRoot())
    {
        if (m_rootMembers.empty())
            return nullptr;
        // The root block has no proxy in front, only handles, so its slots start at offset 0 and
        // GetHandles must not be used on it.
        void** handles = static_cast<void**>(CASProxyTree::AllocateBlock(sizeof(void*) * m_rootMembers.size()));
        tree.AddBlock(handles);
        for (std::size_t i = 0; i < m_rootMembers.size(); ++i)
        {
            const std::string& name = m_rootMembers[i];
            CASObjectNode* child = node.FindNamedChild(name);
            void* block = child != nullptr ? BuildNodeProxies(*child, tree) : nullptr;
            const auto type = m_globalTypes.find(name);
            // A root member without a block or a known type gets no global, but its slot is still
            // written below, so slot i keeps matching m_rootMembers[i]. A type "Foo" and a name
            // "bar" register as "Foo bar".
            if (block != nullptr && type != m_globalTypes.end())
            {
                const std::string declaration = type->second + " " + name;
                CASSkinScriptCache::AppendField(m_registrations, declaration);
                m_host->RegisterGlobalProperty(declaration.c_str(), block, nullptr);
            }
            handles[i] = block;
        }
        return handles;
    }
    const auto layout = m_layouts.find(node.GetViewPath());
    const int kind = GetProxyKind(node.GetObject());
    if (layout == m_layouts.end() || layout->second.kind != kind)
        return nullptr;
    const std::vector<std::string>& members = layout->second.members;
    void* block = CASProxyTree::AllocateBlock(GetProxySize(kind) + sizeof(void*) * members.size());
    tree.AddBlock(block);
    CASProxyBase* proxy = ConstructProxy(kind, block, tree, node);
    // An old count of 0 makes each element count as new, so none is resynchronised.
    if (kind == kCollectionProxy)
        BuildElements(node, proxy, 0);
    void** handles = GetHandles(block, kind);
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        CASObjectNode* child = node.FindNamedChild(members[i]);
        // A child absent now leaves a null handle, and ResyncNodeProxies does not fill it later:
        // it writes no handles and returns at once on a null block.
        handles[i] = child != nullptr ? BuildNodeProxies(*child, tree) : nullptr;
    }
    return block;
}

// The block must have been sized for this same kind. A collection proxy receives the addresses of
// the engine's two update commands, so the engine must stay alive while that proxy can still run
// them. A kind without a case of its own gets the plain base proxy, which serves as the front of a
// block that just holds child handles.
CASProxyBase* CASAppScriptEngine::ConstructProxy(int kind, void* block, CASProxyTree& tree, CASObjectNode& node)
{
    Runtime::IDynamicObject* object = node.GetObject();
    switch (kind)
    {
    case kParamProxy: return ConstructValueProxy<CASCaptureParamProxy, ICaptureParam>(block, tree, object);
    case kConstParamProxy:
        return ConstructValueProxy<CASConstCaptureParamProxy, IConstCaptureParam>(block, tree, object);
    case kStringProxy: return ConstructValueProxy<CASCaptureStringProxy, ICaptureString>(block, tree, object);
    case kConstStringProxy:
        return ConstructValueProxy<CASConstCaptureStringProxy, IConstCaptureString>(block, tree, object);
    case kCurveProxy: return ConstructValueProxy<CASCaptureCurveProxy, ICaptureCurve>(block, tree, object);
    case kConstCurveProxy:
        return ConstructValueProxy<CASConstCaptureCurveProxy, IConstCaptureCurve>(block, tree, object);
    case kSurfaceProxy: return ConstructValueProxy<CASCaptureSurfaceProxy, ICaptureSurface>(block, tree, object);
    case kConstSurfaceProxy:
        return ConstructValueProxy<CASConstCaptureSurfaceProxy, IConstCaptureSurface>(block, tree, object);
    case kPropertyProxy: return new (block) CASCaptureCustomPropertyProxy(&tree, object);
    case kConstPropertyProxy: return new (block) CASConstCaptureCustomPropertyProxy(&tree, object);
    case kActionProxy: return ConstructValueProxy<CASConstActionProxy, IConstAction>(block, tree, object);
    case kCollectionProxy:
        return new (block) CASCollectionProxy(&tree, Runtime::InterfaceOf<DataModel::IConstCollection>(object),
                                              GetElementReserve(node.GetPath()), &m_beginUpdateCommand,
                                              &m_endUpdateCommand);
    case kEventProxy: return ConstructValueProxy<CASEventProviderProxy, Core::IEventProvider>(block, tree, object);
    default: return new (block) CASProxyBase(&tree);
    }
}

// Elements the collection had before (below oldCount) with a valid tree are resynchronised;
// the others get a tree built afresh. An index past both the ids and the collection's count
// names no element, so a hostile id cannot make millions of element trees.
void CASAppScriptEngine::BuildElements(CASObjectNode& node, CASProxyBase* proxy, int oldCount)
{
    auto* collection = static_cast<CASCollectionProxy*>(proxy);
    const int idCount = static_cast<int>(node.GetIndexedChildren().size());
    const DataModel::IConstCollection* model = collection->GetCollection();
    // With ids 0 and 5 and a model count of 3, the limit is max(2, 3) = 3, so index 5 is skipped.
    const int limit = std::max(idCount, model != nullptr ? model->GetCount() : 0);
    collection->SetElementCount(idCount);
    for (const auto& [segment, child] : node.GetIndexedChildren())
    {
        const int index = CASObjectNode::ParseIndex(segment);
        if (index < 0 || index >= limit)
            continue;
        // Sizing by the number of ids is too small when they have gaps: ids 0 and 2 give 2
        // elements, and index 2 grows the array to 3 before GetElement reads it.
        if (index >= collection->GetElementCount())
            collection->SetElementCount(index + 1);
        CASProxyTree* element = collection->GetElement(index);
        // Being below oldCount is not enough: with 4 old elements and ids 0 and 3, the array was
        // first cut to 2, so element 3 is a new empty tree that must be built.
        if (index < oldCount && element->IsValid() && element->GetRoot() != nullptr)
        {
            ResyncNodeProxies(*child, *element, element->GetRoot());
            continue;
        }
        void* block = BuildNodeProxies(*child, *element);
        // The element stays invalid and without a root, so the next resync tries to build it
        // again.
        if (block == nullptr)
            continue;
        element->SetValid();
        element->SetRoot(static_cast<CASProxyBase*>(block));
    }
}

// Only the end that brings the depth to 0 does the work: from a depth of 2, the first end just
// counts down and the second resynchronises everything, once for the whole nest.
void CASAppScriptEngine::EndCollectionUpdate()
{
    // An end without its beginning still resynchronises instead of leaving the depth off.
    if (m_updateDepth > 0)
        --m_updateDepth;
    if (m_updateDepth != 0 || m_objects == nullptr)
        return;
    // The node tree lives for this call only; proxies are given the model objects from it, not the
    // nodes.
    const std::unique_ptr<CASObjectNode> root = BuildTree(*m_objects);
    if (m_proxyTree != nullptr)
        ResyncNodeProxies(*root, *m_proxyTree, m_rootBlock);
}

// Follows the new nodes through blocks that already exist, without replacing a proxy or a handle;
// new blocks arise only inside collections. A member whose node has gone keeps its old block.
void CASAppScriptEngine::ResyncNodeProxies(CASObjectNode& node, CASProxyTree& tree, void* block)
{
    if (m_host->GetEngine() == nullptr || block == nullptr)
        return;
    if (node.IsRoot())
    {
        void** handles = static_cast<void**>(block);
        for (std::size_t i = 0; i < m_rootMembers.size(); ++i)
        {
            if (CASObjectNode* child = node.FindNamedChild(m_rootMembers[i]))
                ResyncNodeProxies(*child, tree, handles[i]);
        }
        return;
    }
    auto* proxy = static_cast<CASProxyBase*>(block);
    const auto layout = m_layouts.find(node.GetViewPath());
    // The member list fits the block only when the declared kind is the proxy's own; otherwise the
    // handle offset or count could be wrong.
    if (layout == m_layouts.end() || layout->second.kind != proxy->GetKind())
        return;
    // The current element count is passed as the old count, read before BuildElements resizes the
    // array; elements already trimmed by the count event are therefore not taken for old ones.
    if (proxy->GetKind() == kCollectionProxy &&
        Runtime::InterfaceOf<DataModel::IConstCollection>(node.GetObject()) != nullptr)
        BuildElements(node, proxy, static_cast<CASCollectionProxy*>(proxy)->GetElementCount());
    void** handles = GetHandles(block, proxy->GetKind());
    const std::vector<std::string>& members = layout->second.members;
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        if (CASObjectNode* child = node.FindNamedChild(members[i]))
            ResyncNodeProxies(*child, tree, handles[i]);
    }
}

} // namespace Zorvik::AppEngineAngelScript
