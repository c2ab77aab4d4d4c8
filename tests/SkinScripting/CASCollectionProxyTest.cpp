/*
 * Checks what scripts see of a model collection through its proxy: indexing, shrinking, elements
 * not built yet and disconnection. The fixture registers the script type and exposes one proxy as
 * the script global voices over a test collection of three items, while BuildElements fills the
 * proxy's element trees by hand. The tests then change the collection or the tree from C++ and run
 * script lines to see which value or exception comes out. Two counters passed to the proxy as
 * commands show whether it announced a change.
 */
#include "Zorvik/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"

#include "DataModel/TestCollection.h"
#include "NotificationCounter.h"
#include "SkinScripting/ProxyScriptFixture.h"

#include <gtest/gtest.h>

#include <new>

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using Zorvik::DataModel::Objects::CCaptureParam;
using Zorvik::DataModel::Objects::ICaptureParam;

namespace {

// A collection of parameters as the script "voices", its elements built by hand as the skin
// script engine builds them.
class CASCollectionProxyTest : public ZorvikTests::CProxyScriptFixture {
protected:
    void SetUp() override
    {
        CProxyScriptFixture::SetUp();
        RegisterCollectionProxyType(engine.GetEngine(), "_CollectionClass1", "Zv::Param", "Zv");
        voices = AddProxy<CASCollectionProxy>(static_cast<DataModel::IConstCollection*>(&collection), 1,
                                              static_cast<Core::ICommand*>(&begins),
                                              static_cast<Core::ICommand*>(&ends));
        Expose("Zv::_CollectionClass1 voices", voices);
        Expose("double result", &result);
        for (CCaptureParam& param : params)
            param.GetWritableInfo().SetMax(1.0);
    }

    // Elements 0 to count - 1 over the parameters, each in its own valid tree.
    void BuildElements(int count)
    {
        voices->SetElementCount(count);
        for (int i = 0; i < count; ++i)
        {
            CASProxyTree* element = voices->GetElement(i);
            void* block = CASProxyTree::AllocateBlock(sizeof(CASCaptureParamProxy));
            // The tree is given the raw block before the proxy is constructed in it, so the proxy
            // lives in memory the tree holds and nothing here deletes it.
            element->AddBlock(block);
            element->SetRoot(new (block) CASCaptureParamProxy(element, static_cast<ICaptureParam*>(&params[i])));
            // An element with neither a root nor this mark raises "Uninitialized element at Index"
            // when a script indexes it.
            element->SetValid();
        }
    }

    Runtime::CDynamicObjectsDictionary dictionary;
    // Takes the dictionary in its constructor, so it has to be declared after it; it is then also
    // destroyed before it.
    ZorvikTest::CTestCollection collection{dictionary, "voices", 3};
    CCaptureParam params[3];
    CNotificationCounter begins;
    CNotificationCounter ends;
    CASCollectionProxy* voices = nullptr;
    double result = 0.0;
};

TEST_F(CASCollectionProxyTest, ShrinkingDisconnectsTheDroppedElementsAtOnce)
{
    BuildElements(3);
    ASSERT_TRUE(Build("Zv::Param@ kept;")) << AllMessages();
    // The script global keeps a handle to element 2 beyond the shrink below.
    ASSERT_TRUE(Run("@kept = voices[2];")) << AllMessages();

    // Going from 3 to 1 drops elements 1 and 2. The proxy learns of it from the collection itself;
    // nobody calls SetElementCount here.
    collection.SetCount(1);
    EXPECT_EQ(begins.count, 1);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(voices->GetElementCount(), 1);

    // The handle still refers to an existing proxy, but a disconnected one, so the write raises
    // instead of reaching params[2].
    EXPECT_FALSE(Run("kept = 1.0;"));
    EXPECT_EQ(CountMessages("Exception: Dead object access"), 1) << AllMessages();
    ASSERT_TRUE(Run("voices[0] = 0.5; const Zv::_CollectionClass1@ view = voices; result = view[0];")) << AllMessages();
    EXPECT_EQ(params[0].GetValue(), 0.5);
    EXPECT_EQ(result, 0.5) << "read through the read-only indexing";
    for (const char* code : {"voices[1] = 1.0;", "voices[-1] = 1.0;"})
    {
        // Cleared on each pass so that the expected count of 1 belongs to this line of script
        // alone.
        log.Clear();
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_EQ(CountMessages("Exception: Index out of bounds"), 1) << code << AllMessages();
    }
    // The dropped element's tree goes with the last handle into it.
    ASSERT_TRUE(Run("@kept = null;")) << AllMessages();
}

TEST_F(CASCollectionProxyTest, ElementsNotBuiltYetAreUninitialized)
{
    // The collection has 3 items, but the proxy has no elements until SetElementCount is called.
    EXPECT_FALSE(Run("voices[0] = 1.0;"));
    EXPECT_EQ(CountMessages("Exception: Index out of bounds"), 1) << "an empty collection" << AllMessages();

    log.Clear();
    collection.SetCount(5);
    EXPECT_EQ(voices->GetElementCount(), 0) << "growing waits for the engine's rebuild";
    // Index 1 is now in range but its tree holds no proxy, which gives a different exception from
    // an index out of range.
    voices->SetElementCount(2);
    EXPECT_FALSE(Run("voices[1] = 1.0;"));
    EXPECT_EQ(CountMessages("Exception: Uninitialized element at Index"), 1) << AllMessages();
}

TEST_F(CASCollectionProxyTest, DisconnectedCollectionHasNoElementsAndHearsNothing)
{
    BuildElements(2);
    tree->DisconnectAll();
    EXPECT_EQ(voices->GetElementCount(), 0);
    // This would be a shrink from 3 to 0, which a connected proxy announces through both counters.
    collection.SetCount(0);
    EXPECT_EQ(begins.count, 0);
    EXPECT_EQ(ends.count, 0);
    EXPECT_FALSE(Run("voices[0] = 1.0;"));
    EXPECT_EQ(CountMessages("Exception: Index out of bounds"), 1) << AllMessages();
}

} // namespace
