/*
 * Checks how a model object is matched to a proxy kind, which name and size each kind has, and in
 * what order a proxy tree disconnects and destroys its proxies. The kind tests use an object that
 * answers only the interface GUIDs it was given, so that the order of asking decides the result.
 * The tree tests build proxies inside blocks held by the tree; these write each disconnection and
 * destruction to a shared list, which is compared with the expected sequence.
 */
#include "Zorvik/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zorvik/AppEngineAngelScript/CASEventProviderProxy.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"
#include "Zorvik/DataModel/IConstCollection.h"

#include "DataModel/TestCollection.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using namespace Zorvik::DataModel::Objects;
using Zorvik::Runtime::TInterfaceGUID;

namespace {

// A model object answering the interface GUIDs it is given, and no other.
class CAnsweringObject : public Runtime::IDynamicObject {
public:
    explicit CAnsweringObject(std::set<std::string> guids) : m_guids(std::move(guids)) {}
    // Returns this for whichever GUID matches, although the class implements none of those
    // interfaces, so the result may only be compared with null and not used as the interface.
    const void* GetInterface(const char* guid) const override { return m_guids.count(guid) != 0 ? this : nullptr; }
    void* GetInterface(const char* guid) override { return m_guids.count(guid) != 0 ? this : nullptr; }

private:
    std::set<std::string> m_guids;
};

// Kept as strings so that the set matches GUIDs by their text and not by address. They must stay
// above kKindCases, whose rows copy them while the file's globals are initialised in order.
const std::string kParam = TInterfaceGUID<ICaptureParam>::Value;
const std::string kConstParam = TInterfaceGUID<IConstCaptureParam>::Value;
const std::string kString = TInterfaceGUID<ICaptureString>::Value;
const std::string kConstSurface = TInterfaceGUID<IConstCaptureSurface>::Value;
const std::string kConstProperty = TInterfaceGUID<IConstCaptureCustomProperty>::Value;
const std::string kAction = IConstAction::InterfaceGUID;
const std::string kCollection = TInterfaceGUID<DataModel::IConstCollection>::Value;
const std::string kEvent = TInterfaceGUID<Core::IEventProvider>::Value;

struct CKindCase {
    std::set<std::string> answers;
    int kind;
    const char* shows;
};

// Rows with several GUIDs test the order of asking: an object answering both collection and event
// becomes kCollectionProxy because the collection is asked for first.
const CKindCase kKindCases[] = {
    {{kParam, kConstParam}, kParamProxy, "the writable interface is asked before the read-only one"},
    {{kConstParam}, kConstParamProxy, "a read-only parameter"},
    {{kString, kAction, kEvent}, kStringProxy, "value kinds come before actions and events"},
    {{kConstSurface, kConstProperty}, kConstSurfaceProxy, "surfaces before custom properties"},
    {{kAction, kCollection, kEvent}, kActionProxy, "an action whatever else it offers"},
    {{kCollection, kEvent}, kCollectionProxy, "a collection before an event"},
    {{kEvent}, kEventProxy, "an event"},
    {{"{00000000-0000-0000-0000-000000000000}"}, kObjectProxy, "an object answering none of them"},
};

TEST(ProxyKinds, KindIsTheFirstInterfaceAnsweredInTheKindsOrder)
{
    for (const CKindCase& row : kKindCases)
    {
        CAnsweringObject object(row.answers);
        EXPECT_EQ(GetProxyKind(&object), row.kind) << row.shows;
    }
    // Null has no interfaces to ask for and gets the same kind as an object that answers none.
    EXPECT_EQ(GetProxyKind(nullptr), kObjectProxy);
}

TEST(ProxyKinds, TypeNamesAndSizesOfEveryKind)
{
    // Indexed by the value of the kind, so the order must follow the constants: 14 names for kinds
    // 0 to 13. Each read-only kind directly follows its writable one, which the size check below
    // relies on when it adds 1.
    const char* const names[] = {"Object",      "Param",    "ConstParam",    "String", "ConstString",
                                 "Curve",       "ConstCurve", "Surface",     "ConstSurface", "Property",
                                 "ConstProperty", "Action", "Collection", "Event"};
    for (int kind = kObjectProxy; kind <= kEventProxy; ++kind)
        EXPECT_STREQ(GetProxyTypeName(kind), names[kind]) << kind;
    // The values just outside the range on either side fall back to the name and size of the plain
    // object proxy.
    for (int outside : {-1, 14})
    {
        EXPECT_STREQ(GetProxyTypeName(outside), "Object") << outside;
        EXPECT_EQ(GetProxySize(outside), sizeof(CASProxyBase)) << outside;
    }
    // A writable proxy is its read-only proxy plus one pointer, so the read-only operations
    // work on it at the same address.
    for (int writable : {kParamProxy, kStringProxy, kCurveProxy, kSurfaceProxy, kPropertyProxy})
        EXPECT_EQ(GetProxySize(writable), GetProxySize(writable + 1) + sizeof(void*)) << GetProxyTypeName(writable);
    EXPECT_EQ(GetProxySize(kActionProxy), sizeof(CASProxyBase) + sizeof(void*));
    EXPECT_EQ(GetProxySize(kCollectionProxy), sizeof(CASCollectionProxy));
    EXPECT_EQ(GetProxySize(kEventProxy), sizeof(CASEventProviderProxy));
}

// Records its disconnections and its destruction.
class CRecordingProxy : public CASProxyBase {
public:
    CRecordingProxy(CASProxyTree* tree, std::vector<std::string>* events, const char* name)
        : CASProxyBase(tree), m_events(events), m_name(name)
    {
    }
    ~CRecordingProxy() override { m_events->push_back("destroy " + m_name); }
    // Records every call, so a proxy disconnected twice leaves two entries.
    void Disconnect() override { m_events->push_back("disconnect " + m_name); }

private:
    // Borrowed from the test and written to by the destructor as well, so the list must outlive
    // the tree.
    std::vector<std::string>* m_events;
    std::string m_name;
};

// Constructs the proxy in a block the tree already holds. The caller must not delete the result:
// the tree destroys it on its last release.
template <class Proxy, class... A>
Proxy* BuildInBlock(CASProxyTree* tree, A... arguments)
{
    void* block = CASProxyTree::AllocateBlock(sizeof(Proxy) + sizeof(void*));
    tree->AddBlock(block);
    return new (block) Proxy(tree, arguments...);
}

TEST(CASProxyTree, LastReleaseDisconnectsEveryProxyBeforeDestroyingAny)
{
    std::vector<std::string> events;
    // A new tree starts with one reference, held by its creator. The AddRef and Release pair below
    // therefore leaves it alive, and the next Release is the last.
    auto* tree = new CASProxyTree(2);
    BuildInBlock<CRecordingProxy>(tree, &events, "a");
    BuildInBlock<CRecordingProxy>(tree, &events, "b");

    tree->AddRef();
    tree->Release();
    EXPECT_TRUE(events.empty()) << "a reference was still held";
    tree->DisconnectAll();
    EXPECT_EQ(events, (std::vector<std::string>{"disconnect a", "disconnect b"}))
        << "disconnected in creation order, nothing destroyed";

    events.clear();
    // The last release disconnects again even though DisconnectAll has already run, so Disconnect
    // must tolerate a second call. Both disconnections come before the first destruction, so no
    // proxy disconnects after another one is gone.
    tree->Release();
    EXPECT_EQ(events, (std::vector<std::string>{"disconnect a", "disconnect b", "destroy a", "destroy b"}));
}

TEST(CASProxyTree, ElementTreesOfACollectionGoBeforeItsTreeDestroysAnything)
{
    std::vector<std::string> events;
    Runtime::CDynamicObjectsDictionary dictionary;
    ZorvikTest::CTestCollection collection(dictionary, "voices", 0);
    auto* tree = new CASProxyTree(2);
    BuildInBlock<CRecordingProxy>(tree, &events, "root");
    auto* voices = BuildInBlock<CASCollectionProxy>(tree, static_cast<DataModel::IConstCollection*>(&collection), 1,
                                                    static_cast<Core::ICommand*>(nullptr),
                                                    static_cast<Core::ICommand*>(nullptr));
    BuildInBlock<CRecordingProxy>(tree, &events, "last");
    // Creates the element's own tree, which GetElement returns and the next line fills with a
    // recording proxy.
    voices->SetElementCount(1);
    BuildInBlock<CRecordingProxy>(voices->GetElement(0), &events, "element");

    tree->Release();
    // The tree disconnects in creation order: root, the collection, last. The collection proxy
    // records nothing itself, but its turn disconnects the element tree and then releases it, and
    // that last release disconnects the element a second time before destroying it. Only after
    // "last" is disconnected does the outer tree begin to destroy its own proxies.
    const std::vector<std::string> expected = {"disconnect root",    "disconnect element", "disconnect element",
                                               "destroy element",    "disconnect last",    "destroy root",
                                               "destroy last"};
    EXPECT_EQ(events, expected) << "the element tree is disconnected and released by the collection's Disconnect";
}

} // namespace
