// A VST 2 slot keeps its plug-in's record whatever changed or failed: a plug-in that saves its
// settings the other way now (a chunk where the record holds parameters, or the reverse) is held
// with what it could take, the slot says why (told once on standard error), and the next record
// is its own; a plug-in that fails as its state is saved, before it ever gave one, leaves a record
// that a reopening reads back into a slot holding it.
#include "CountOccurrences.h"
#include "TempFolder.h"
#include "TestVst2Module.h"
#include "XmlRecords.h"

#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace SlotKeepsItsRecordTests {

using PluginHostTests::CTestVst2Module;
using PluginHostTests::EffectOf;
using PluginHostTests::ReadText;
using PluginHostTests::TextOf;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;
namespace Vst2 = Platform::Vst2;

constexpr char kChunkFromParameters[] =
    "The plug-in now saves its settings as a whole, and the stored settings hold only its parameters: those were "
    "set, the rest of its settings were left as they were.";
constexpr char kParametersFromChunk[] = "The plug-in no longer saves its settings as a whole, and the stored settings "
                                        "hold them only so: they were not given to it.";
constexpr char kNoSettings[] = "The stored settings hold nothing of the plug-in's own: it was left as it was.";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct CCase {
    const char* shows;
    const char* savedBy; // the variant that wrote the record, with parameter 2 at 0.875
    const char* readBy;  // the variant the record is read into, at another path
    const char* reason;
    bool parameterSet;
};

const CCase kCases[] = {
    {"parameters for a plug-in that saves chunks now", "TestVst2", "TestVst2Chunks", kChunkFromParameters, true},
    {"a chunk for a plug-in that saves parameters now", "TestVst2Chunks", "TestVst2", kParametersFromChunk, false},
};

TEST(SlotKeepsItsRecord, APluginThatSavesItsSettingsTheOtherWayNowTakesWhatItCanAndTheSlotSaysWhy)
{
    for (const CCase& c : kCases) {
        SCOPED_TRACE(c.shows);
        Zorvik::Tests::TempFolder folder;
        std::string record;
        {
            CTestVst2Module before(CTestVst2Module::CCopyOf{c.savedBy, folder.PathOf("Before.so")});
            CVSTPluginPropertyValue written;
            ASSERT_TRUE(written.LoadPlugin(before.GetPath(), 0)) << written.GetLoadError();
            EffectOf(written)->setParameter(EffectOf(written), 2, 0.875f);
            record = Replaced(TextOf(written), "Before", "After");
        }
        CTestVst2Module after(CTestVst2Module::CCopyOf{c.readBy, folder.PathOf("After.so")});

        testing::internal::CaptureStderr();
        CVSTPluginPropertyValue slot;
        ASSERT_TRUE(ReadText(slot, record)) << "the record is kept\n" << record;
        ASSERT_NE(slot.GetPlugin(), nullptr) << slot.GetLoadError();
        EXPECT_EQ(slot.GetPartialState(), c.reason);
        // Read again: the reason is told once.
        ASSERT_TRUE(ReadText(slot, record));
        EXPECT_EQ(slot.GetPartialState(), c.reason);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Zorvik::Tests::CountOccurrences(told, std::string("The hosted plug-in Test Plug took only part of its stored settings: ")
                                    + c.reason),
                  1)
            << told;

        Vst2::AEffect* effect = EffectOf(slot);
        EXPECT_EQ(effect->getParameter(effect, 2), c.parameterSet ? 0.875f : 0.5f);
        EXPECT_EQ(after.Log().setChunkIndex, -1) << "no chunk of the record reached it";

        // The next record is the plug-in's own: it names it, and reads back whole.
        const std::string next = TextOf(slot);
        EXPECT_NE(next.find("After"), std::string::npos) << next;
        CVSTPluginPropertyValue reopened;
        ASSERT_TRUE(ReadText(reopened, next));
        ASSERT_NE(reopened.GetPlugin(), nullptr);
        EXPECT_EQ(reopened.GetPartialState(), "");
    }
}

// The slot held the plug-in from the user's load, without a state from it yet: the save that fails
// has none to stand for it, and still names the plug-in.
TEST(SlotKeepsItsRecord, APluginThatFailsAsItsStateIsSavedIsKeptAcrossTheSaveAndAReopening)
{
    Zorvik::Tests::TempFolder folder;
    CTestVst2Module failing(CTestVst2Module::CCopyOf{"TestVst2ChunksFailLater", folder.PathOf("Failing.so")});
    ASSERT_TRUE(failing.IsOpen());
    auto slot = std::make_unique<CVSTPluginPropertyValue>();
    ASSERT_TRUE(slot->LoadPlugin(failing.GetPath(), 0)) << slot->GetLoadError();

    testing::internal::CaptureStderr();
    const std::string saved = TextOf(*slot);
    const auto* renewable = Zorvik::DataModel::Objects::FindRenewable(slot.get());
    ASSERT_NE(renewable, nullptr);
    const std::unique_ptr<IDynamicPropertyValue> renewed(renewable->MakeRenewedValue());
    testing::internal::GetCapturedStderr();
    // The test plug-in has one effect per module: the one that failed goes first.
    slot.reset();
    ASSERT_NE(renewed, nullptr);
    auto& left = dynamic_cast<CVSTPluginPropertyValue&>(*renewed);
    EXPECT_EQ(left.GetPlugin(), nullptr);
    EXPECT_TRUE(left.HasPluginFailed());
    EXPECT_EQ(left.GetLoadError().rfind("The plug-in failed: its dispatcher (effGetChunk, opcode 23) threw", 0), 0u)
        << left.GetLoadError();

    for (const std::string& record : {saved, TextOf(left)}) {
        EXPECT_NE(record.find("Failing"), std::string::npos) << record;
        testing::internal::CaptureStderr();
        CVSTPluginPropertyValue reopened;
        EXPECT_TRUE(ReadText(reopened, record)) << "the record is kept\n" << record;
        testing::internal::GetCapturedStderr();
        EXPECT_NE(reopened.GetPlugin(), nullptr) << reopened.GetLoadError();
        EXPECT_FALSE(reopened.HasPluginFailed());
        EXPECT_EQ(reopened.GetPartialState(), kNoSettings);
    }
}

} // namespace SlotKeepsItsRecordTests
