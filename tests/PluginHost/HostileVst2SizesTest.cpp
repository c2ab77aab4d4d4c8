// A hosted VST 2 plug-in whose sizes are not to be trusted: a chunk reported far larger than it
// is, a bank of 10^10 values, 100,000 channels. Each is refused with its reason before anything
// is read or made for it.
#include "TestVst2Module.h"

#include "TempFolder.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace PluginHostTests;
using Zorvik::Serialization::CMemDataObject;

// 2^40 = 1,099,511,627,776 bytes, far past what 32 bits can count; the shift needs a long long
// operand, as 40 exceeds the width of a 32-bit int.
constexpr long long kHugeChunk = 1LL << 40;

// Its state keeps the plug-in's own when restored: no chunk stands in for the one refused.
TEST(HostileVst2Sizes, AChunkLargerThanAFileHoldsIsRefusedUnread)
{
    CTestVst2Module module("TestVst2Chunks");
    module.Config().chunkSize = kHugeChunk;
    auto plugin = module.Load();
    ASSERT_NE(plugin, nullptr);
    CMemDataObject state;
    // Saving fails but still writes other values, so the caller is left with a record that
    // identifies the plug-in and lacks its chunk. That same record is then fed back below, and
    // restoring from it has to fail as well.
    EXPECT_FALSE(plugin->SerializeTo(state));
    EXPECT_FALSE(state.HasValue("chunk"));
    EXPECT_TRUE(state.HasValue("uniqueID"));
    EXPECT_FALSE(plugin->DeSerializeFrom(state));
    EXPECT_EQ(module.Log().setChunkIndex, -1) << "no chunk reaches the plug-in";

    Zorvik::Tests::TempFolder folder;
    // A single program and a whole bank are both tried, since each has its own kind of file and
    // neither may be left behind, not even empty.
    for (const char* name : {"a.fxp", "a.fxb"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.PathOf(name);
        EXPECT_FALSE(plugin->GetPresetSaver()->SaveFile(path.c_str()));
        EXPECT_STREQ(plugin->GetPresetSaver()->GetRefusal(), "The plug-in's state is larger than a preset file can hold.");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The same plug-in object can save once the huge size is withdrawn, and that success has to
    // clear the earlier refusal.
    module.Config().chunkSize = 0;
    EXPECT_TRUE(plugin->GetPresetSaver()->SaveFile(folder.PathOf("b.fxb").c_str()));
    EXPECT_EQ(plugin->GetPresetSaver()->GetRefusal(), nullptr);
}

// A session saved meanwhile keeps the rest of the slot and answers that the plug-in's state is
// not in it; the plug-in tells the slot why, once.
TEST(HostileVst2Sizes, ASlotRecordWithoutThePluginsChunkAnswersFalseAndKeepsWhy)
{
    CTestVst2Module module("TestVst2Chunks");
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue slot;
    ASSERT_TRUE(slot.LoadPlugin(module.GetPath(), 0)) << slot.GetLoadError();
    Zorvik::Audio::Plugin::IAudioPlugin& plugin = *slot.GetPlugin()->GetItem();
    // The slot files the plug-in's state under a key made from its ID, so an ID of 7 gives
    // "plugin7".
    const std::string key = "plugin" + std::to_string(slot.GetPluginID());
    module.Config().chunkSize = kHugeChunk;
    CMemDataObject record;
    EXPECT_FALSE(slot.SerializeTo(record));
    for (const char* name : {"ioMap", "path", "pluginID", "savedState", "pluginName"})
        EXPECT_TRUE(record.HasValue(name)) << name;
    Zorvik::Audio::VSTHost::CVSTStateData state;
    ASSERT_TRUE(record.ReadObject(key.c_str(), state));
    EXPECT_FALSE(state.GetValues().HasValue("chunk"));
    EXPECT_TRUE(state.GetValues().HasValue("uniqueID"));
    EXPECT_STREQ(plugin.TakeStateRefusal(), "The plug-in's state is larger than a session can hold.");
    EXPECT_EQ(plugin.TakeStateRefusal(), nullptr) << "told once";

    // A later save that succeeds has the chunk again and leaves no reason behind, so one refusal
    // does not stick to the slot.
    module.Config().chunkSize = 0;
    CMemDataObject whole;
    EXPECT_TRUE(slot.SerializeTo(whole));
    ASSERT_TRUE(whole.ReadObject(key.c_str(), state));
    EXPECT_TRUE(state.GetValues().HasValue("chunk"));
    EXPECT_EQ(plugin.TakeStateRefusal(), nullptr);
}

TEST(HostileVst2Sizes, ABankOfMoreValuesThanAUserCouldStoreIsRefused)
{
    CTestVst2Module module("TestVst2");
    // 100,000 times 100,000 is 10^10, beyond the 2,147,483,647 of a 32-bit int, so a size check
    // multiplied in int would overflow.
    module.Config().numPrograms = 100000;
    module.Config().numParams = 100000;
    auto plugin = module.Load();
    ASSERT_NE(plugin, nullptr);
    Zorvik::Tests::TempFolder folder;
    const std::string bank = folder.PathOf("a.fxb");
    // Loading may itself have changed programs, so the count so far is taken as a baseline; the
    // refused save must add nothing to it.
    const int programChanges = module.CountOpcode(Platform::Vst2::effSetProgram);
    EXPECT_FALSE(plugin->GetPresetSaver()->SaveFile(bank.c_str()));
    EXPECT_STREQ(plugin->GetPresetSaver()->GetRefusal(),
                 "The plug-in has more programs and parameters than a bank file can hold.");
    EXPECT_FALSE(std::filesystem::exists(bank));
    EXPECT_EQ(module.CountOpcode(Platform::Vst2::effSetProgram), programChanges) << "no program was visited";
    // One program of them fits a file, and its state a session.
    EXPECT_TRUE(plugin->GetPresetSaver()->SaveFile(folder.PathOf("a.fxp").c_str()));
    // 56 bytes ahead of the values and 4 for each of the 100,000 parameters: 400,056 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder.PathOf("a.fxp")), 56u + 4u * 100000u);
}

TEST(HostileVst2Sizes, MoreChannelsThanAHostConnectsAreRefusedAtLoad)
{
    // The limit holds for each side on its own: the first two rows exceed it on one side only,
    // 1025 is the first count past it and 1024 the last that loads.
    const struct {
        int inputs;
        int outputs;
        bool loads;
    } rows[] = {{100000, 2, false}, {2, 100000, false}, {1025, 1025, false}, {1024, 1024, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.inputs) + " in, " + std::to_string(row.outputs) + " out");
        // A new module for each row, so that the opcode counts start afresh; declared before
        // plugin, it is also destroyed after it.
        CTestVst2Module module("TestVst2");
        module.Config().numInputs = row.inputs;
        module.Config().numOutputs = row.outputs;
        std::string reason;
        std::unique_ptr<Zorvik::Audio::Plugin::IAudioPlugin> plugin(
            Zorvik::Audio::VSTHost::LoadVSTPlugin(module.GetPath(), 0, &reason));
        EXPECT_EQ(plugin != nullptr, row.loads) << reason;
        if (!row.loads) {
            EXPECT_EQ(reason, "The plug-in declares " + std::to_string(row.inputs) + " inputs and "
                                  + std::to_string(row.outputs) + " outputs: at most 1024 of each can be connected.");
            // The channel counts are judged before effOpen is sent, so a refused effect is closed
            // without having been opened.
            EXPECT_EQ(module.CountOpcode(Platform::Vst2::effOpen), 0);
            EXPECT_EQ(module.CountOpcode(Platform::Vst2::effClose), 1) << "the effect the entry point made is closed";
        }
    }
}

} // namespace
