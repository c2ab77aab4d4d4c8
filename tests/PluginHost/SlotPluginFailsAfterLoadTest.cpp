// A VST 2 plug-in that loaded whole into its slot, taking the record's state, and fails afterwards:
// in a block, in a parameter call, in its editor. Nothing more happens on the thread that called
// it (a block's thread only records, without allocating); the value renewed off that thread holds
// no plug-in, says why as a load failure does, writes the record the slot read, and the plug-in is
// told once on standard error however often the value is renewed. The plug-in goes with the last
// value that held it, closed.
#include "FailingVst2.h"
#include "XmlRecords.h"

#include "AllocationCounter.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SlotPluginFailsAfterLoadTests {

using PluginHostTests::CTestVst2Module;
using PluginHostTests::ReadText;
using PluginHostTests::TextOf;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;
using Zorvik::DataModel::Objects::IRenewablePropertyValue;
namespace DSP = Zorvik::Audio::DSP;
namespace Plugin = Zorvik::Audio::Plugin;
namespace Vst2 = Platform::Vst2;

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Blocks of 64 frames over two channels; the outputs start non-silent.
struct CBlock {
    std::vector<std::vector<float>> samples{4, std::vector<float>(64, 0.5f)};
    std::vector<DSP::CAudioStream> streams;
    std::unique_ptr<DSP::CAudioStreams> inputs, outputs;
    CBlock()
    {
        for (auto& channel : samples)
            streams.emplace_back(channel.data(), 64);
        inputs = std::make_unique<DSP::CAudioStreams>(2, streams.data());
        outputs = std::make_unique<DSP::CAudioStreams>(2, streams.data() + 2);
    }
    Plugin::CAudioProcessData Data()
    {
        Plugin::CAudioProcessData data;
        data.inputs = inputs.get();
        data.outputs = outputs.get();
        data.samplesCount = 64;
        return data;
    }
};

struct CCase {
    const char* name;
    // The plug-in's first failure, as the reason names it.
    const char* told;
    void (*fail)(Plugin::IAudioPlugin& plugin);
};

void FailInABlock(Plugin::IAudioPlugin& plugin)
{
    CBlock first, second;
    plugin.GetAudioProcessor().Process(first.Data());
    const Zorvik::Tests::AllocationCounter allocations;
    plugin.GetAudioProcessor().Process(second.Data());
    EXPECT_EQ(allocations.GetCount(), 0);
    EXPECT_EQ(second.samples[2][10], 0.0f) << "silent";
}

void FailInAParameterCall(Plugin::IAudioPlugin& plugin)
{
    auto* param = plugin.GetAudioProcessor().GetParams().GetAt(2);
    ASSERT_NE(param, nullptr);
    char* text = nullptr;
    param->GetInfo().GetValueToText()->ValueToText(param->GetValue(), text);
    delete[] text;
}

void FailInTheEditor(Plugin::IAudioPlugin& plugin)
{
    ASSERT_NE(plugin.GetEditor(), nullptr);
    plugin.GetEditor()->Idle();
}

const CCase kCases[] = {
    {"a block", "its processReplacing threw an exception: the test plug-in's own failure", &FailInABlock},
    {"a parameter call",
     "its dispatcher (effGetParamDisplay, opcode 7) threw an exception: the test plug-in's own failure",
     &FailInAParameterCall},
    {"its editor", "its dispatcher (effIdle, opcode 53) threw an exception: the test plug-in's own failure",
     &FailInTheEditor},
};

IDynamicPropertyValue* Renew(const IDynamicPropertyValue& value)
{
    const auto* renewable =
        static_cast<const IRenewablePropertyValue*>(value.GetInterface(IRenewablePropertyValue::InterfaceGUID));
    return renewable != nullptr ? renewable->MakeRenewedValue() : nullptr;
}

TEST(SlotPluginFailsAfterLoad, TheRenewedSlotHoldsNoPluginWithWhyAndTheStateItHad)
{
    for (const CCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PluginHostTests::CFailingVst2 plugin;
        CTestVst2Module& failing = plugin.module;
        const std::string& module = plugin.path;
        ASSERT_TRUE(failing.IsOpen());

        auto written = std::make_unique<CVSTPluginPropertyValue>();
        ASSERT_TRUE(written->LoadPlugin(module.c_str(), 0)) << written->GetLoadError();
        written->GetPlugin()->GetItem()->GetAudioProcessor().SetParamValue(2, 0.875);
        const std::string record = TextOf(*written);
        written.reset();
        auto slot = std::make_unique<CVSTPluginPropertyValue>();
        ASSERT_TRUE(ReadText(*slot, record));
        ASSERT_NE(slot->GetPlugin(), nullptr) << slot->GetLoadError();
        EXPECT_EQ(Renew(*slot), nullptr) << "a plug-in that holds stays";
        slot->GetPlugin()->GetItem()->GetAudioProcessor().Setup(44100.0, Plugin::CAudioProcessSetup{});
        if (c.fail != &FailInABlock)
            plugin.FailInTheDispatcher();

        testing::internal::CaptureStderr();
        c.fail(*slot->GetPlugin()->GetItem());
        EXPECT_NE(slot->GetPlugin(), nullptr) << "nothing more on the calling thread";
        const std::unique_ptr<IDynamicPropertyValue> renewed(Renew(*slot));
        const std::unique_ptr<IDynamicPropertyValue> again(Renew(*slot));
        const std::string told = testing::internal::GetCapturedStderr();
        ASSERT_NE(renewed, nullptr);
        ASSERT_NE(again, nullptr) << "the slot's value still held it";

        auto& left = dynamic_cast<CVSTPluginPropertyValue&>(*renewed);
        EXPECT_EQ(left.GetPlugin(), nullptr);
        EXPECT_EQ(left.GetLoadError(),
                  std::string("The plug-in failed: ") + c.told + ". It was unloaded from its slot.");
        EXPECT_EQ(Renew(left), nullptr);
        EXPECT_EQ(CountOf(told, "The hosted plug-in Failing failed: " + std::string(c.told)), 1u) << told;
        EXPECT_EQ(TextOf(left), record) << "the record as the slot read it";

        // The plug-in is closed with the last value that held it.
        const int closed = failing.CountOpcode(Vst2::effClose);
        slot.reset();
        EXPECT_EQ(failing.CountOpcode(Vst2::effClose), closed + 1);
    }
}

} // namespace SlotPluginFailsAfterLoadTests
