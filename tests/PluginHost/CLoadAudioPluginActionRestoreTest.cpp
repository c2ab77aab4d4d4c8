// A slot of the skin model holding the VST 2 test plug-in, saved with the model's state in this
// process and restored in a new process of this program, which checks what its slot holds.
#include "LoadPluginActionFixture.h"
#include "TempFolder.h"
#include "RunTestInNewProcess.h"
#include "TestVst2Module.h"

#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>


#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PluginHostTests;
using Zorvik::Audio::VSTHost::CVSTPluginAdapter;
using Zorvik::Serialization::CXmlDataObject;

constexpr const char* kStateVariable = "ZORVIK_SLOT_MODEL_STATE";
// Values a fresh plug-in does not hold, exact in a float.
constexpr float kParams[] = {0.125f, 0.75f, 0.375f, 0.625f};

Platform::Vst2::AEffect* RunningEffect(const Zorvik::Audio::PluginHost::CLoadAudioPluginAction& action)
{
    auto* adapter = dynamic_cast<CVSTPluginAdapter*>(action.GetRunningPlugin());
    return adapter != nullptr ? adapter->GetEffect() : nullptr;
}

// Runs the restoring test of this program in a new process on the state file; its exit status.
int RestoreInNewProcess(const std::string& file)
{
    return Zorvik::Tests::RunTestInNewProcess("CLoadPluginActionFixture.ASavedSlotIsRestoredInThisProcess",
                                              {std::string(kStateVariable) + "=" + file});
}

TEST_F(CLoadPluginActionFixture, ASlotSavedWithTheModelComesBackInANewProcess)
{
    if (std::getenv(kStateVariable) != nullptr)
        GTEST_SKIP() << "the restoring process";
    CTestVst2Module module("TestVst2");
    ASSERT_TRUE(module.IsOpen());
    // The slot is a persistent property of the skin: part of the model's state.
    ASSERT_TRUE(model.AddStateObject("dsp.input_property3", nullptr, false));
    ASSERT_TRUE(Make());
    const std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValue> value = LoadVst2Value(module.GetPath());
    ASSERT_NE(value, nullptr);
    slot->SetValue(*value);
    Platform::Vst2::AEffect* effect = RunningEffect(*action);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->numParams, static_cast<int>(std::size(kParams)));
    for (int i = 0; i < effect->numParams; ++i)
        effect->setParameter(effect, i, kParams[i]);

    CXmlDataObject xml("State", 0);
    ASSERT_TRUE(model.SerializeTo(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToText(&text));
    const std::unique_ptr<char[]> owned(text);
    Zorvik::Tests::TempFolder folder;
    const std::string file = folder.WriteFile("model.xml", text);
    EXPECT_EQ(RestoreInNewProcess(file), 0) << text;
    EXPECT_TRUE(std::ifstream(file + ".restored").good()) << "the restoring test ran to its end";
}

// The second half of the test above, in its own process: the slot of a new model loads the same
// module, and its plug-in holds the parameters that were saved.
TEST_F(CLoadPluginActionFixture, ASavedSlotIsRestoredInThisProcess)
{
    const char* file = std::getenv(kStateVariable);
    if (file == nullptr)
        GTEST_SKIP() << "run by ASlotSavedWithTheModelComesBackInANewProcess";
    std::ifstream stream(file);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(model.AddStateObject("dsp.input_property3", nullptr, false));
    ASSERT_TRUE(Make());
    ASSERT_EQ(action->GetRunningPlugin(), nullptr);

    CXmlDataObject xml("State", 0);
    ASSERT_TRUE(xml.LoadFromText(text.c_str(), text.size()));
    ASSERT_TRUE(model.DeSerializeFrom(xml));
    Platform::Vst2::AEffect* effect = RunningEffect(*action);
    ASSERT_NE(effect, nullptr) << "the slot loaded no plug-in";
    const auto* held = static_cast<const Zorvik::Audio::VSTHost::CVSTPluginPropertyValue*>(
        slot->GetValue().GetInterface(Zorvik::Audio::VSTHost::CVSTPluginPropertyValue::ClassGUID));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetModulePath(), std::string(ZORVIK_TEST_VST2_FOLDER) + "/TestVst2.so");
    EXPECT_STREQ(name->GetValue(), "Test Plug");
    EXPECT_EQ(loaded->GetValue(), 1.0);
    ASSERT_EQ(effect->numParams, static_cast<int>(std::size(kParams)));
    for (int i = 0; i < effect->numParams; ++i)
        EXPECT_EQ(effect->getParameter(effect, i), kParams[i]) << "parameter " << i;
    std::ofstream(std::string(file) + ".restored") << "restored\n";
}

} // namespace
