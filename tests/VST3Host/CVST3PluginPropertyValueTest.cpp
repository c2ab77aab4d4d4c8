/*
 * Tests the slot value that holds a VST 3 plug-in together with its path, class ID, channel map
 * and saved state. A typical test links the test bundle into a temporary home, writes a loaded
 * slot to a memory stream, changes the plug-in, its folder or its behaviour, and reads the stream
 * into another slot. The plug-in's two state values are usually reset to 0 in between, so the
 * values found afterwards show that the stored state really arrived. The remaining tests cover
 * renewal after a failure, the loader and the creation of the classes by GUID.
 */
#include "VST3HostBlock.h"
#include "VST3TestBundle.h"

#include "AllocationCounter.h"

#include "../Serialization/StreamFixtures.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Zorvik::Audio::VST3Host::CVST3PluginPropertyLoader;
using Zorvik::Audio::VST3Host::CVST3PluginPropertyValue;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;
using Zorvik::Serialization::CMemDataObject;

// Tells a missing value from an empty one by returning "<absent>".
std::string ReadText(const CMemDataObject& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, &text))
        return "<absent>";
    // ReadString hands over an array the caller must free. The returned std::string is made before
    // this owner is destroyed, so the text is copied in time.
    std::unique_ptr<char[]> owned(text);
    return text;
}

// The layer's folders in a temporary tree; the test bundle is put into VST 3 folders there as
// a link, so that the tests' handle on it switches its behaviours.
class VST3PluginPropertyValue : public ::testing::Test {
protected:
    // Returns the path of the link, not of the bundle it points to. Links are not replaced:
    // creating one where it already exists throws, so a test has to remove the first before
    // placing it in the same folder again.
    std::string Place(const std::string& folder)
    {
        // The folders start with a slash, so they are joined to the home as text. With the path
        // operator, "/usr/lib/vst3" would replace the home and the link would go into the real
        // system folder.
        const fs::path link = fs::path(m_driver.GetHomeFolder() + folder) / "TestVst3.vst3";
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(GetTestVst3Bundle(), link);
        return link.string();
    }
    std::string Home() const { return m_driver.GetHomeFolder(); }

    // A value holding the full class at that path, its states set.
    std::unique_ptr<CVST3PluginPropertyValue> Loaded(const std::string& path)
    {
        auto value = std::make_unique<CVST3PluginPropertyValue>();
        // EXPECT rather than ASSERT, as ASSERT returns nothing and cannot be used in a function
        // with a result. A failed load still gives the caller an empty slot.
        EXPECT_TRUE(value->LoadPlugin(path.c_str(), GetTestVst3ClassID(TestVst3Full))) << value->GetLoadError();
        return value;
    }

    // Both are made anew for each test, so folders and switched behaviours start fresh.
    Platform::Headless::CHeadlessDriver m_driver;
    CVST3TestBehaviour m_behaviour;
};

TEST_F(VST3PluginPropertyValue, PathsAreStoredRelativeToTheirVST3FolderAndReadBackWhole)
{
    // A module below a known VST 3 folder is stored from there, without extension:
    // "/.vst3/sub/TestVst3.vst3" becomes "sub/TestVst3". "/elsewhere" is no such folder, so its
    // path stays whole.
    const struct {
        const char* folder;
        const char* stored; // "" : the full path without extension
    } cases[] = {
        {"/.vst3/sub", "sub/TestVst3"},
        {"/usr/lib/vst3", "TestVst3"},
        {"/elsewhere", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.folder);
        const std::string path = Place(test.folder);
        CMemDataObject stream;
        {
            // The slot ends with this scope, so the restored one below has to load the plug-in by
            // itself.
            auto value = Loaded(path);
            EXPECT_TRUE(value->SerializeTo(stream));
        }
        const std::string stored = test.stored[0] != '\0' ? test.stored : Home() + test.folder + "/TestVst3";
        EXPECT_EQ(ReadText(stream, "path"), stored);
        EXPECT_EQ(ReadText(stream, "type"), "vst3");
        EXPECT_EQ(ReadText(stream, "pluginID"), "7E57A000565354334845524500000001");
        EXPECT_EQ(ReadText(stream, "pluginName"), "TestVst3");

        CVST3PluginPropertyValue restored;
        EXPECT_TRUE(restored.DeSerializeFrom(stream));
        EXPECT_EQ(restored.GetPath(), path);
        EXPECT_NE(restored.GetPlugin(), nullptr);
        // Removes the link and not the bundle. If it stayed, the next case could be found by name
        // in this folder instead of its own.
        fs::remove(path);
    }
}

TEST_F(VST3PluginPropertyValue, AModuleMovedToAnotherVST3FolderIsFoundByName)
{
    const std::string before = Place("/.vst3/a");
    CMemDataObject stream;
    Loaded(before)->SerializeTo(stream);
    fs::remove(before);
    // The stored path is "a/TestVst3", which exists in neither folder now. The module lies two
    // levels deep in the other one, so it can be found by its name but not by the relative path.
    const std::string after = Place("/usr/lib/vst3/b/c");
    CVST3PluginPropertyValue restored;
    EXPECT_TRUE(restored.DeSerializeFrom(stream));
    EXPECT_EQ(restored.GetPath(), after);
    EXPECT_NE(restored.GetPlugin(), nullptr);
}

TEST_F(VST3PluginPropertyValue, AMissingPluginKeepsItsStateUntilItIsRelocated)
{
    const std::string path = Place("/.vst3");
    m_behaviour.SetStates(5, 6);
    CMemDataObject stream;
    Loaded(path)->SerializeTo(stream);
    fs::remove(path);

    CVST3PluginPropertyValue waiting;
    // A missing plug-in does not fail the read: the slot keeps name, ID and state, and gives the
    // reason through GetLoadError.
    EXPECT_TRUE(waiting.DeSerializeFrom(stream));
    EXPECT_EQ(waiting.GetPlugin(), nullptr);
    EXPECT_TRUE(waiting.HasSavedState());
    EXPECT_FALSE(waiting.GetLoadError().empty());
    EXPECT_STREQ(waiting.GetPluginName(), "TestVst3");
    CMemDataObject again;
    waiting.SerializeTo(again);
    // The key is "plugin" followed by the class ID, so a state belongs to one class.
    EXPECT_TRUE(again.HasValue("plugin7E57A000565354334845524500000001")) << "the state is kept";
    int paramsKept = 0;
    // Nested objects are read through callbacks: the outer reader receives the plug-in's state and
    // opens "params" in it, the inner one reads the count. paramsKept stays 0 if either level is
    // absent.
    ZorvikTest::FnReader state([&](const Zorvik::Serialization::IReadDataStream& kept) {
        ZorvikTest::FnReader params([&](const Zorvik::Serialization::IReadDataStream& values) {
            return values.ReadInt32("count", &paramsKept);
        });
        return kept.ReadObject("params", params);
    });
    EXPECT_TRUE(again.ReadObject("plugin7E57A000565354334845524500000001", state));
    EXPECT_GT(paramsKept, 0) << "the parameter values beside the states are kept too";
    bool saved = false;
    EXPECT_TRUE(again.ReadBool("savedState", &saved) && saved);

    m_behaviour.SetStates(0, 0);
    // A failed relocation must not use up the saved state, or the successful one below would have
    // nothing left to give to the plug-in.
    EXPECT_FALSE(waiting.Relocate(Home().append("/nowhere/TestVst3.vst3").c_str()));
    EXPECT_TRUE(waiting.HasSavedState());
    EXPECT_TRUE(waiting.Relocate(GetTestVst3Bundle().c_str()));
    EXPECT_FALSE(waiting.HasSavedState());
    EXPECT_EQ(m_behaviour.GetLifecycle().componentValue, 5);
    EXPECT_EQ(m_behaviour.GetLifecycle().controllerValue, 6);
}

// A plug-in that throws as the slot gives it the record's state leaves the slot with why; the
// slot keeps the record's state and writes it back.
TEST_F(VST3PluginPropertyValue, APluginThatThrowsOnItsStateLeavesTheSlotWithWhyAndTheStateStays)
{
    const std::string path = Place("/.vst3");
    m_behaviour.SetStates(5, 6);
    CMemDataObject stream;
    Loaded(path)->SerializeTo(stream);

    // Switched on after the record is written, so the record is whole and the failure belongs to
    // the restoring slot.
    m_behaviour.Set(TestVst3SetStateThrows);
    CVST3PluginPropertyValue restored;
    restored.DeSerializeFrom(stream);
    EXPECT_EQ(restored.GetPlugin(), nullptr);
    EXPECT_NE(restored.GetLoadError().find(
                  "its IComponent::setState threw an exception: the test plug-in's own failure. It was unloaded"),
              std::string::npos)
        << restored.GetLoadError();
    EXPECT_STREQ(restored.GetPluginName(), "TestVst3");
    CMemDataObject again;
    restored.SerializeTo(again);
    EXPECT_TRUE(again.HasValue("plugin7E57A000565354334845524500000001")) << "the state is kept";

    // With the behaviour cleared the same path loads, and 5 must come from the slot's kept state,
    // as the failed plug-in is gone.
    m_behaviour.Set(0);
    EXPECT_TRUE(restored.Relocate(path.c_str())) << restored.GetLoadError();
    EXPECT_EQ(m_behaviour.GetLifecycle().componentValue, 5) << "the kept state reaches the plug-in";
}

// A plug-in that loaded whole with the record's state and throws in a block afterwards: the
// block's thread only records it (the blocks after it are silent without allocating), and the
// value renewed off that thread holds no plug-in, says why, keeps the state the record gave, and
// the plug-in is told once.
TEST_F(VST3PluginPropertyValue, APluginThatThrowsInABlockAfterItsLoadLeavesTheRenewedSlotWithItsState)
{
    using Zorvik::DataModel::Objects::IRenewablePropertyValue;
    const std::string path = Place("/.vst3");
    m_behaviour.SetStates(5, 6);
    CMemDataObject record;
    Loaded(path)->SerializeTo(record);
    // The 5 and 6 now exist in the record alone, so the last check of the test can be met only by
    // the state it gave.
    m_behaviour.SetStates(0, 0);
    CVST3PluginPropertyValue slot;
    ASSERT_TRUE(slot.DeSerializeFrom(record));
    ASSERT_NE(slot.GetPlugin(), nullptr) << slot.GetLoadError();
    // GetInterface gives an untyped pointer, so it has to be cast to exactly the interface whose
    // GUID was asked for.
    const auto* renewable =
        static_cast<const IRenewablePropertyValue*>(slot.GetInterface(IRenewablePropertyValue::InterfaceGUID));
    ASSERT_NE(renewable, nullptr);
    EXPECT_EQ(renewable->MakeRenewedValue(), nullptr) << "a plug-in that holds stays";

    auto& processor = slot.GetPlugin()->GetItem()->GetAudioProcessor();
    processor.Setup(44100.0, Zorvik::Audio::Plugin::CAudioProcessSetup{});
    // The behaviour is switched while the plug-in is loaded and set up, so the load succeeds and
    // the first block is what fails.
    m_behaviour.Set(TestVst3ProcessThrows);
    // Captured from before the failing block until both renewals are done, so a message from any
    // of these steps would be counted.
    testing::internal::CaptureStderr();
    CVST3HostBlock first(2, 2, 64), second(2, 2, 64);
    processor.Process(first.Data());
    {
        const Zorvik::Tests::AllocationCounter allocations;
        processor.Process(second.Data());
        EXPECT_EQ(allocations.GetCount(), 0);
    }
    EXPECT_EQ(second.Out(0, 10), 0.0f);
    EXPECT_NE(slot.GetPlugin(), nullptr) << "nothing more on the block's thread";
    const std::unique_ptr<IDynamicPropertyValue> renewed(renewable->MakeRenewedValue());
    // Renewed a second time from the same failed slot: it must give a value again but tell the
    // user nothing new.
    const std::unique_ptr<IDynamicPropertyValue> again(renewable->MakeRenewedValue());
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_NE(renewed, nullptr);
    ASSERT_NE(again, nullptr);

    auto& left = dynamic_cast<CVST3PluginPropertyValue&>(*renewed);
    EXPECT_EQ(left.GetPlugin(), nullptr);
    EXPECT_EQ(left.GetLoadError(), "The plug-in failed: its IAudioProcessor::process threw an exception: the test "
                                   "plug-in's own failure. It was unloaded from its slot.");
    const std::string line = "The hosted plug-in TestVst3 failed: its IAudioProcessor::process";
    EXPECT_NE(told.find(line), std::string::npos) << told;
    // The first and the last place of the line are the same, so it occurs once.
    EXPECT_EQ(told.find(line), told.rfind(line)) << "told once\n" << told;

    m_behaviour.Set(0);
    EXPECT_TRUE(left.Relocate(path.c_str())) << left.GetLoadError();
    EXPECT_EQ(m_behaviour.GetLifecycle().componentValue, 5) << "the state the record gave reaches the plug-in";
}

TEST_F(VST3PluginPropertyValue, TheSameBundleIsLoadedAgainWithItsStateOnlyForANewMapWithAudioSetUp)
{
    m_behaviour.SetStates(5, 6);
    auto slot = Loaded(Place("/.vst3"));
    CMemDataObject record;
    slot->SerializeTo(record);
    CMemDataObject remapped;
    Zorvik::Audio::DSP::CProcessorIOMap map;
    map.SetMuteUnusedChannels(true);
    {
        // A copy gets the other map, which leaves the slot itself on its default map while giving
        // a record that differs in the map.
        CVST3PluginPropertyValue mapped(*slot);
        mapped.SetIOMap(map);
        mapped.SerializeTo(remapped);
    }
    // Taken after the copy is gone, so that whatever the copy initialised is not counted against
    // the slot.
    const int initialised = m_behaviour.GetLifecycle().componentInitializes;
    EXPECT_TRUE(slot->DeSerializeFrom(record));
    EXPECT_EQ(m_behaviour.GetLifecycle().componentInitializes, initialised) << "same path, ID and map";
    EXPECT_TRUE(slot->DeSerializeFrom(remapped));
    // The new map is taken over, as the next check shows, but the plug-in stays: without audio set
    // up there is nothing to arrange anew.
    EXPECT_EQ(m_behaviour.GetLifecycle().componentInitializes, initialised) << "no audio set up yet";
    EXPECT_EQ(slot->GetIOMap(), map);

    // Back to the default map, with no state of its own in the record.
    slot->InitAudio({44100.0, 256, -1, -1, 0, 0});
    CMemDataObject unmapped;
    slot->SerializeTo(unmapped);
    // Without "ioMap" the record means the default map, which differs from the muting one the slot
    // has now. With savedState false it brings no state, so the reloaded plug-in can get 5 and 6
    // only from the one it replaces.
    unmapped.RemoveValue("ioMap");
    unmapped.RemoveValue("savedState");
    unmapped.WriteBool("savedState", false);
    // Taken just before the read, so that the one setState expected below is the handing over and
    // not an earlier restore.
    const int stateReads = m_behaviour.GetLifecycle().componentSetStates;
    slot->DeSerializeFrom(unmapped);
    EXPECT_EQ(m_behaviour.GetLifecycle().componentInitializes, initialised + 1) << "set up anew for the new map";
    ASSERT_NE(slot->GetPlugin(), nullptr);
    EXPECT_EQ(slot->GetIOMap(), Zorvik::Audio::DSP::CProcessorIOMap());
    EXPECT_EQ(m_behaviour.GetLifecycle().componentSetStates, stateReads + 1) << "the state it had, handed over";
    EXPECT_EQ(m_behaviour.GetLifecycle().componentValue, 5);
    EXPECT_EQ(m_behaviour.GetLifecycle().controllerValue, 6);
}

TEST_F(VST3PluginPropertyValue, AStateUnderPluginAloneIsRead)
{
    const std::string path = Place("/.vst3");
    m_behaviour.SetStates(7, 8);
    CMemDataObject state;
    {
        auto value = Loaded(path);
        // The plug-in writes its own state here, without the slot's path and ID around it.
        value->GetPlugin()->GetItem()->SerializeTo(state);
    }
    m_behaviour.SetStates(0, 0);
    CMemDataObject stream;
    // Built by hand with the state under "plugin", without the class ID in the key, and with no
    // "pluginName". The name checked at the end therefore comes from the loaded plug-in.
    stream.WriteString("type", "vst3");
    stream.WriteString("path", "TestVst3");
    stream.WriteString("pluginID", "7E57A000565354334845524500000001");
    stream.WriteBool("savedState", true);
    stream.WriteObject("plugin", Zorvik::Serialization::CMemDataObjectWriter(state));
    CVST3PluginPropertyValue restored;
    EXPECT_TRUE(restored.DeSerializeFrom(stream));
    ASSERT_NE(restored.GetPlugin(), nullptr);
    EXPECT_EQ(m_behaviour.GetLifecycle().componentValue, 7);
    EXPECT_EQ(m_behaviour.GetLifecycle().controllerValue, 8);
    EXPECT_STREQ(restored.GetPluginName(), "TestVst3");
}

// A state without the component's chunk (what a save that failed before any state was given
// leaves) keeps the slot: the plug-in is held with its own state, and the slot says why.
TEST_F(VST3PluginPropertyValue, AStateThePluginTakesOnlyInPartKeepsTheSlotWithWhy)
{
    Place("/.vst3");
    CMemDataObject stream;
    stream.WriteString("type", "vst3");
    stream.WriteString("path", "TestVst3");
    stream.WriteString("pluginID", "7E57A000565354334845524500000001");
    stream.WriteBool("savedState", true);
    // The object is present but empty, so the slot finds a state for this class and the plug-in
    // finds no chunk in it.
    stream.WriteObject("plugin7E57A000565354334845524500000001", CMemDataObject());
    CVST3PluginPropertyValue restored;
    testing::internal::CaptureStderr();
    // The read still succeeds: the trouble is reported through GetPartialState and on stderr,
    // while the plug-in stays loaded and the slot can be saved again.
    EXPECT_TRUE(restored.DeSerializeFrom(stream));
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_NE(restored.GetPlugin(), nullptr);
    EXPECT_EQ(restored.GetPartialState(), "The plug-in did not take the whole of its stored settings.");
    EXPECT_NE(told.find("The hosted plug-in TestVst3 took only part of its stored settings"), std::string::npos)
        << told;
    CMemDataObject next;
    EXPECT_TRUE(restored.SerializeTo(next));
    EXPECT_EQ(ReadText(next, "path"), "TestVst3");
}

TEST_F(VST3PluginPropertyValue, TheLoaderTakesTheModulesFirstAudioClass)
{
    // Keeps the pointer it is given without owning it. The loader passes the same object to the
    // command and to its caller, so the caller's unique_ptr alone may delete it.
    struct CReceiver : Zorvik::Core::TIArgCommand<IDynamicPropertyValue*> {
        bool Execute(IDynamicPropertyValue* value) override
        {
            received = value;
            return true;
        }
        IDynamicPropertyValue* received = nullptr;
    } receiver;
    CVST3PluginPropertyLoader loader;
    std::unique_ptr<IDynamicPropertyValue> value(loader.LoadValue(GetTestVst3Bundle().c_str(), &receiver));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(receiver.received, value.get());
    const auto* slot = static_cast<const CVST3PluginPropertyValue*>(value->GetInterface(CVST3PluginPropertyValue::ClassGUID));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetPluginID(), GetTestVst3ClassID(0));
    EXPECT_STREQ(slot->GetPluginName(), "TestVst3");
    Zorvik::Tests::TempFolder folder;
    // A file with the right extension but no module in it gives null instead of a slot that holds
    // a load error.
    EXPECT_EQ(loader.LoadValue(folder.WriteFile("Text.vst3", "text").c_str(), &receiver), nullptr);
}

TEST_F(VST3PluginPropertyValue, TheClassesAreRegistered)
{
    using Zorvik::Audio::PluginHost::IAudioPluginPropertyValue;
    using Zorvik::DataModel::Objects::IDynamicPropertyValueLoader;
    using Zorvik::Runtime::CreateObject;
    // The factory returns an untyped pointer to the requested interface, so the cast must name the
    // same interface as the GUID. The slot class is made once through each of its two interfaces,
    // since either may be asked for.
    std::unique_ptr<IAudioPluginPropertyValue> slot(static_cast<IAudioPluginPropertyValue*>(
        CreateObject(CVST3PluginPropertyValue::ClassGUID, IAudioPluginPropertyValue::InterfaceGUID)));
    EXPECT_NE(slot, nullptr);
    std::unique_ptr<IDynamicPropertyValue> value(static_cast<IDynamicPropertyValue*>(
        CreateObject(CVST3PluginPropertyValue::ClassGUID, IDynamicPropertyValue::InterfaceGUID)));
    EXPECT_NE(value, nullptr);
    std::unique_ptr<IDynamicPropertyValueLoader> loader(static_cast<IDynamicPropertyValueLoader*>(
        CreateObject(CVST3PluginPropertyLoader::ClassGUID, IDynamicPropertyValueLoader::InterfaceGUID)));
    EXPECT_NE(loader, nullptr);
}

} // namespace
