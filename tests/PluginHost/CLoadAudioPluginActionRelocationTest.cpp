/*
 * Checks how a slot whose plug-in file is gone is pointed at a new file, for VST 2 and for VST 3.
 * The VST 2 fixture saves a real test plug-in with a changed parameter, moves its module and gives
 * the slot the restored value, which has state but no plug-in. The tests queue answers for the
 * file dialogs, call the relocation and then compare the dialogs, the message boxes and the slot.
 * TakeFileDialogs and TakeBoxes also empty their lists, so a later call reports what came after.
 */
#include "SlotDialogsFixture.h"
#include "TestVst2Module.h"

#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace PluginHostTests;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;

namespace {

// A slot whose plug-in was saved with a changed parameter and whose module has moved since:
// the slot waits with the saved state. A module of another plug-in lies beside it.
class CSlotRelocationTest : public CSlotDialogsFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(effectModule.IsOpen() && otherModule.IsOpen());
        // Both modules are copies of one library; the changed id is what makes this one another
        // plug-in.
        otherModule.Config().uniqueID = 77;

        Zorvik::Serialization::CXmlDataObject record("State", 0);
        {
            // The inner scope ends the saving value before the module is moved.
            CVSTPluginPropertyValue saved;
            ASSERT_TRUE(saved.LoadPlugin(module.c_str(), 0));
            Platform::Vst2::AEffect* effect = EffectOf(saved.GetPlugin()->GetItem());
            // The value 0.875 is exact in binary, so it can be compared for equality after the
            // round trip.
            effect->setParameter(effect, 2, 0.875f);
            ASSERT_TRUE(saved.SerializeTo(record));
        }
        std::filesystem::rename(module, moved);
        CVSTPluginPropertyValue missing;
        // Restoring succeeds although the module cannot be found: the value keeps the record's
        // state and has no plug-in.
        ASSERT_TRUE(missing.DeSerializeFrom(record));
        ASSERT_EQ(missing.GetPlugin(), nullptr);
        slot->SetValue(missing);
        ASSERT_EQ(SlotName(), "Plug-In Missing!");
    }

    static Platform::Vst2::AEffect* EffectOf(Zorvik::Audio::Plugin::IAudioPlugin* plugin)
    {
        // Gives null for a null plug-in as well as for one that is not a VST 2 adapter.
        auto* adapter = dynamic_cast<Zorvik::Audio::VSTHost::CVSTPluginAdapter*>(plugin);
        return adapter != nullptr ? adapter->GetEffect() : nullptr;
    }

    std::string module = folder.PathOf("Effect.so");
    std::string moved = folder.PathOf("Moved.so");
    std::string other = folder.PathOf("Other.so");
    // Members are initialised in the order of their declaration: the paths above come first, then
    // the copies, and then the modules below, which need the files on disk.
    bool copied = std::filesystem::copy_file(Variant("TestVst2"), module)
                  && std::filesystem::copy_file(Variant("TestVst2"), other);
    // Held open, so that their settings stay for the loads.
    CTestVst2Module effectModule{CTestVst2Module::CAtPath{module}};
    CTestVst2Module otherModule{CTestVst2Module::CAtPath{other}};
};

TEST_F(CSlotRelocationTest, AnotherPluginsModuleIsRefusedAndTheRightOneBringsThePluginBackWithItsState)
{
    // The answers are used in this order: the wrong module is refused with a box, the dialog comes
    // again, and the moved module is accepted.
    driver.GetFileDialogs().AddPath(other);
    driver.GetFileDialogs().AddPath(moved);
    ASSERT_TRUE(action->RelocateVSTPlugin());

    const auto shown = TakeFileDialogs();
    ASSERT_EQ(shown.size(), 2u) << "asked again after the refusal";
    for (const auto& dialog : shown) {
        EXPECT_EQ(dialog.title, "Locate Test Plug (64-bit)");
        EXPECT_EQ(dialog.filters, (std::vector<std::pair<std::string, std::string>>{{"VST Plug-In (64-bit)", "*.so"}}));
    }
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Error Relocating the Plug-In: Could not reload \"Test Plug (64-bit)\" "
                                                    "from this file.\n\nPlease select a compatible plug-in.\n\nThe "
                                                    "module holds another plug-in."});
    EXPECT_EQ(SlotName(), "Test Plug");
    EXPECT_EQ(loaded->GetValue(), 1.0);
    EXPECT_EQ(error->GetValue(), 0.0);
    Platform::Vst2::AEffect* effect = EffectOf(action->GetRunningPlugin());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParameter(effect, 2), 0.875f) << "the saved state reached it";
}

TEST_F(CSlotRelocationTest, ACancelLeavesTheSlotMissingAndTheOtherFormatsEntryDoesNothing)
{
    // The refusal of the first file gives the one box; the cancel that follows ends the attempt
    // without another.
    driver.GetFileDialogs().AddPath(other);
    driver.GetFileDialogs().AddCancel();
    EXPECT_FALSE(action->RelocateVSTPlugin());
    EXPECT_EQ(TakeFileDialogs().size(), 2u);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_EQ(SlotName(), "Plug-In Missing!");
    EXPECT_EQ(error->GetValue(), 1.0);

    EXPECT_FALSE(action->RelocateVST3Plugin());
    EXPECT_TRUE(TakeFileDialogs().empty()) << "not a VST 3 slot";
}

// A VST 3 slot whose bundle is gone is pointed at the test plug-in's library, which stands for
// its bundle: the stored class loads from there.
using CSlotVST3RelocationTest = CSlotDialogsFixture;

TEST_F(CSlotVST3RelocationTest, TheStoredClassLoadsFromTheBundleOfThePickedLibrary)
{
    const std::filesystem::path library = ZORVIK_TEST_VST3;
    // The library lies three levels deep in its bundle, as in
    // Synth.vst3/Contents/x86_64-linux/Synth.so, so three steps up reach the bundle.
    const std::string bundle = library.parent_path().parent_path().parent_path().string();
    const auto classes = Zorvik::Audio::VST3Host::CVST3PluginAdapter::ListAudioModuleClasses(bundle.c_str());
    ASSERT_EQ(classes.size(), 3u);
    Zorvik::Audio::VST3Host::CVST3PluginPropertyValue missing;
    // The load has to fail, yet the value keeps the path and the class; the dialog's title takes
    // "Synth" from that path.
    ASSERT_FALSE(missing.LoadPlugin("/nowhere/Synth.vst3", classes[1].first));
    slot->SetValue(missing);

    driver.GetFileDialogs().AddPath(library.string());
    // This call opens no dialog, so the queued answer is still there for the VST 3 relocation.
    EXPECT_FALSE(action->RelocateVSTPlugin()) << "not a VST 2 slot";
    ASSERT_TRUE(action->RelocateVST3Plugin());
    const auto shown = TakeFileDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Locate Synth (64-bit)");
    EXPECT_EQ(shown[0].filters,
              (std::vector<std::pair<std::string, std::string>>{{"VST3 Plug-In (64-bit)", "*.vst3;*.so"}}));
    // The second of the three classes was stored, so falling back to the first one in the bundle
    // would show here.
    EXPECT_EQ(SlotName(), classes[1].second);
    const auto* value = static_cast<const Zorvik::Audio::VST3Host::CVST3PluginPropertyValue*>(
        slot->GetValue().GetInterface(Zorvik::Audio::VST3Host::CVST3PluginPropertyValue::ClassGUID));
    ASSERT_NE(value, nullptr);
    // The slot stores the bundle's path, not that of the library picked in the dialog.
    EXPECT_EQ(value->GetPath(), bundle);
    EXPECT_TRUE(TakeBoxes().empty());
}

} // namespace
