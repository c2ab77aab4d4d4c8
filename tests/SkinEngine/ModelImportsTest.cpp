/*
 * Builds a source model with a few objects and imports them into a second model in three ways: all
 * at once, filtered by name sets, and through proxies. A direct import puts the source's own
 * object under the new name, while a proxy is a separate object that passes writes on. The tests
 * tell the two apart by comparing the pointers that the two dictionaries return for the same
 * object.
 */
#include "Zorvik/SkinEngine/ModelImports.h"

#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"

#include "System/TestInvoker.h"

#include <gtest/gtest.h>

namespace {

using namespace Zorvik;
using AppEngine::CSkinModel;
using AppEngine::CSkinModelExposure;
using DataModel::Objects::CCaptureParam;

// A source model with two parameters and an action; its sub-objects are left out by an
// exposure set of its own.
struct ModelImports : ::testing::Test {
    ModelImports()
    {
        CSkinModelExposure own;
        for (const char* name : {"gain", "mix", "go"})
            own.AddName(name);
        // The range reaches 1, so the 0.5 written through the proxy later lies inside it.
        gain->GetWritableInfo().SetMax(1.0);
        source.AddCaptureParam("gain", gain, &own, true);
        source.AddCaptureParam("mix", new CCaptureParam, &own, true);
        source.AddAction("go", new DataModel::Objects::CAction, &own, true);
    }

    // Both models on the test's thread: the proxies' calls run at once or when the test says.
    ZorvikTest::CQueueInvoker invoker;
    // Members go in reverse order, so the importing model is destroyed before the source it shares
    // objects with, and both before their invoker.
    CSkinModel source{nullptr, &invoker, nullptr, nullptr};
    CSkinModel model{nullptr, &invoker, nullptr, nullptr};
    // Kept so that a test can read the source's value directly. The source is handed the object in
    // the constructor, and the fixture never deletes it.
    CCaptureParam* gain = new CCaptureParam;
};

TEST_F(ModelImports, SharedObjectsTakeTheSourceNameAsPrefix)
{
    source.SetName("shared");
    EXPECT_TRUE(AppEngine::ImportModelObjects(model, source, nullptr));
    EXPECT_EQ(model.GetObjects()->GetObject("shared.gain"), source.GetObjects()->GetObject("gain"));
    EXPECT_NE(model.GetObjects()->GetObject("shared.mix"), nullptr);
    EXPECT_NE(model.GetObjects()->GetObject("shared.go"), nullptr);

    CSkinModel unnamed{nullptr, nullptr, nullptr, nullptr};
    // An empty source name gives no prefix and no dot: gain stays "gain".
    source.SetName("");
    EXPECT_TRUE(AppEngine::ImportModelObjects(unnamed, source, nullptr));
    EXPECT_EQ(unnamed.GetObjects()->GetObject("gain"), source.GetObjects()->GetObject("gain"));
}

// Both sets hold names as they read after the prefix is added. Mix is in both and stays out, so
// exclusion wins; go is in neither and stays out because an include set is given.
TEST_F(ModelImports, IncludeAndExcludeSetsChooseTheImportedNames)
{
    source.SetName("shared");
    CSkinModelExposure include;
    include.AddName("shared.gain");
    include.AddName("shared.mix");
    CSkinModelExposure exclude;
    exclude.AddName("shared.mix");
    EXPECT_TRUE(AppEngine::ImportModelObjectsFiltered(model, source, &include, &exclude));
    EXPECT_NE(model.GetObjects()->GetObject("shared.gain"), nullptr);
    EXPECT_EQ(model.GetObjects()->GetObject("shared.mix"), nullptr);
    EXPECT_EQ(model.GetObjects()->GetObject("shared.go"), nullptr);
}

TEST_F(ModelImports, ARefusedRegistrationFailsTheImportButNotTheOthers)
{
    source.SetName("shared");
    // The importing model takes the name first, so the source's mix collides with it. The import
    // reports false, keeps the model's own object and still brings in gain.
    model.AddCaptureParam("shared.mix", new CCaptureParam, nullptr, true);
    const Runtime::IDynamicObject* own = model.GetObjects()->GetObject("shared.mix");
    EXPECT_FALSE(AppEngine::ImportModelObjects(model, source, nullptr));
    EXPECT_EQ(model.GetObjects()->GetObject("shared.mix"), own);
    EXPECT_NE(model.GetObjects()->GetObject("shared.gain"), nullptr);
}

TEST_F(ModelImports, ThroughProxiesCaptureObjectsAndTheSourceNameAreImported)
{
    source.SetName("shared");
    CSkinModelExposure exposure;
    exposure.AddName("shared.gain");
    exposure.AddName("shared.go");
    EXPECT_TRUE(AppEngine::ImportModelObjectsThroughProxies(model, source, &exposure));
    // A used name counts its prefixes as used: the source's name object is made.
    EXPECT_NE(model.GetObjects()->GetObject("shared"), nullptr);
    EXPECT_EQ(model.GetObjects()->GetObject("shared.mix"), nullptr);
    EXPECT_EQ(model.GetObjects()->GetObject("shared.go"), nullptr) << "an action has no proxy";
    auto* proxy = model.GetObjects()->GetParam("shared.gain", true);
    ASSERT_NE(proxy, nullptr);
    EXPECT_NE(model.GetObjects()->GetObject("shared.gain"), source.GetObjects()->GetObject("gain"));
    // The proxy is another object than the source's gain, yet the write reaches it by the next
    // line, with no step of the test in between.
    proxy->SetValue(0.5);
    EXPECT_EQ(gain->GetValue(), 0.5);

    CSkinModel all{nullptr, &invoker, nullptr, nullptr};
    CSkinModelExposure other;
    // A set that names nothing of the source imports nothing, not even the name object, and still
    // counts as success. The same model can therefore take the full import next, where null means
    // no restriction.
    other.AddName("other.gain");
    EXPECT_TRUE(AppEngine::ImportModelObjectsThroughProxies(all, source, &other));
    EXPECT_EQ(all.GetObjects()->GetObject("shared"), nullptr);
    EXPECT_TRUE(AppEngine::ImportModelObjectsThroughProxies(all, source, nullptr));
    const Runtime::IDynamicObject* named = all.GetObjects()->GetObject("shared");
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named->GetInterface(Runtime::INamedObjectsFactory::InterfaceGUID), nullptr);
    EXPECT_NE(all.GetObjects()->GetParam("shared.mix", true), nullptr);
}

} // namespace
