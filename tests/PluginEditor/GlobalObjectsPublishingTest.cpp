#include "Zorvik/Audio/Plugin/Editor/GlobalObjectsPublishing.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"

#include "System/TestInvoker.h"

#include <gtest/gtest.h>

namespace {

using namespace Zorvik;
using AppEngine::CSkinModel;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::IConstCaptureParam;

// A global model with one parameter, and a skin's model; both on the test's thread.
struct GlobalObjectsPublishing : ::testing::Test {
    GlobalObjectsPublishing()
    {
        level->GetWritableInfo().SetMax(1.0);
        level->SetValue(0.25);
        globalModel.AddCaptureParam("level", level, nullptr, true);
        globalModel.SetName("settings");
    }
    Runtime::INamedObjectsFactory* Global()
    {
        Runtime::IDynamicObject* object = skin.GetObjects()->GetObject("global");
        return object != nullptr ? static_cast<Runtime::INamedObjectsFactory*>(
                                       object->GetInterface(Runtime::INamedObjectsFactory::InterfaceGUID))
                                 : nullptr;
    }

    ZorvikTest::CQueueInvoker invoker;
    CSkinModel globalModel{nullptr, &invoker, nullptr, nullptr};
    CSkinModel skin{nullptr, &invoker, nullptr, nullptr};
    CCaptureParam* level = new CCaptureParam;
};

// Whatever its name, the global model's objects are what "global" makes, through proxies.
TEST_F(GlobalObjectsPublishing, GlobalMakesTheGlobalModelsObjects)
{
    AppEngine::CSkinModelExposure used;
    used.AddName("global");
    EXPECT_TRUE(Audio::Plugin::PublishGlobalObjects(skin, &globalModel, &used));
    Runtime::INamedObjectsFactory* global = Global();
    ASSERT_NE(global, nullptr);
    const char* guid = Runtime::TInterfaceGUID<IConstCaptureParam>::Value;
    auto* proxy = static_cast<IConstCaptureParam*>(global->CreateObject("level", guid));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetValue(), 0.25);
    EXPECT_TRUE(global->DeleteObject(proxy, guid));
    EXPECT_EQ(global->CreateObject("vst_plugins_path", guid), nullptr);
}

// Without a global model "global" names nothing; a skin that does not use it, or a model that
// has it already (a global model named "global"), is left as it is.
TEST_F(GlobalObjectsPublishing, GlobalIsMadeOnlyWhereUsedAndMissing)
{
    EXPECT_TRUE(Audio::Plugin::PublishGlobalObjects(skin, nullptr, nullptr));
    ASSERT_NE(Global(), nullptr);
    EXPECT_EQ(Global()->CreateObject("level", Runtime::TInterfaceGUID<IConstCaptureParam>::Value), nullptr);
    const Runtime::IDynamicObject* first = skin.GetObjects()->GetObject("global");
    EXPECT_FALSE(Audio::Plugin::PublishGlobalObjects(skin, &globalModel, nullptr));
    EXPECT_EQ(skin.GetObjects()->GetObject("global"), first);

    CSkinModel other{nullptr, &invoker, nullptr, nullptr};
    AppEngine::CSkinModelExposure unused;
    unused.AddName("dsp.sample_rate");
    EXPECT_FALSE(Audio::Plugin::PublishGlobalObjects(other, &globalModel, &unused));
    EXPECT_EQ(other.GetObjects()->GetObject("global"), nullptr);
}

} // namespace
