#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "TestVst2Module.h"
#include "XmlRecords.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyLoader.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using PluginHostTests::CTestVst2Module;
using PluginHostTests::EffectOf;
using PluginHostTests::ReadText;
using PluginHostTests::TextOf;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyLoader;
using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;
using Zorvik::Serialization::CXmlDataObject;
namespace Vst2 = Platform::Vst2;

constexpr int kTestID = 0x54737432;

// Preferences holding texts under names, as read-only strings.
class CPreferences : public Zorvik::Runtime::INamedObjectsFactory {
public:
    std::map<std::string, std::string> texts;
    // The text last handed out; its holder owns it.
    Zorvik::DataModel::Objects::CCaptureString* last = nullptr;

    void* CreateObject(const char* name, const char* interfaceGUID) override
    {
        const auto found = texts.find(name);
        if (found == texts.end()
            || std::string(interfaceGUID)
                   != Zorvik::Runtime::TInterfaceGUID<Zorvik::DataModel::Objects::IConstCaptureString>::Value)
            return nullptr;
        last = new Zorvik::DataModel::Objects::CCaptureString(found->second.c_str());
        return static_cast<Zorvik::DataModel::Objects::IConstCaptureString*>(last);
    }
    bool DeleteObject(void*, const char*) override { return false; }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
};

// The names a record is written with, in order.
struct CKeyLog : Zorvik::Serialization::CMemDataObject {
    bool WriteObject(const char* name, const Zorvik::Serialization::ISerialize& object) override
    {
        names.emplace_back(name);
        return CMemDataObject::WriteObject(name, object);
    }
    bool WriteString(const char* name, const char* text) override
    {
        names.emplace_back(name);
        return CMemDataObject::WriteString(name, text);
    }
    bool WriteInt32(const char* name, const int& value) override
    {
        names.emplace_back(name);
        return CMemDataObject::WriteInt32(name, value);
    }
    bool WriteBool(const char* name, const bool& value) override
    {
        names.emplace_back(name);
        return CMemDataObject::WriteBool(name, value);
    }
    std::vector<std::string> names;
};

// Two plug-in folders; the test plug-in's module lies in the second as Vendor/Effect.so, a
// copy of its own with its own settings and log.
class CVSTPluginPropertyValueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_first);
        std::filesystem::create_directories(m_second + "/Vendor");
        std::filesystem::copy_file(std::string(ZORVIK_TEST_VST2_FOLDER) + "/TestVst2.so", m_module);
        m_preferences.texts["vst_plugins_paths"] = m_first + ";" + m_second;
        m_plugin = std::make_unique<CTestVst2Module>(CTestVst2Module::CAtPath{m_module});
        ASSERT_TRUE(m_plugin->IsOpen());
    }
    // A slot connected to the two folders.
    std::unique_ptr<CVSTPluginPropertyValue> MakeSlot()
    {
        auto slot = std::make_unique<CVSTPluginPropertyValue>();
        slot->ConnectPreferences(m_preferences);
        return slot;
    }

    Zorvik::Tests::TempFolder m_folder;
    std::string m_first = m_folder.PathOf("first");
    std::string m_second = m_folder.PathOf("second");
    std::string m_module = m_second + "/Vendor/Effect.so";
    CPreferences m_preferences;
    std::unique_ptr<CTestVst2Module> m_plugin;
};

TEST_F(CVSTPluginPropertyValueTest, TheRecordNamesTheModuleWithinItsFolderAndHoldsThePluginsState)
{
    auto slot = MakeSlot();
    ASSERT_TRUE(slot->LoadPlugin(m_module.c_str(), 0));
    EXPECT_EQ(slot->GetPluginID(), kTestID);
    EXPECT_STREQ(slot->GetPluginName(), "Test Plug");
    CKeyLog keys;
    ASSERT_TRUE(slot->SerializeTo(keys));
    EXPECT_EQ(keys.names, (std::vector<std::string>{"ioMap", "type", "path", "pluginID", "savedState",
                                                     "plugin" + std::to_string(kTestID), "pluginName"}));
    const std::string record = TextOf(*slot);
    for (const char* written : {"type=\"vst\"", "path=\"Vendor/Effect\"", "pluginName=\"Test Plug\"", "p3=\"0.5\""})
        EXPECT_NE(record.find(written), std::string::npos) << written << " in " << record;

    // Read in another slot: same module, the state goes into the plug-in.
    EffectOf(*slot)->setParameter(EffectOf(*slot), 1, 0.125f);
    const std::string changed = TextOf(*slot);
    slot.reset();
    auto restored = MakeSlot();
    ASSERT_TRUE(ReadText(*restored, changed));
    ASSERT_NE(EffectOf(*restored), nullptr);
    EXPECT_EQ(restored->GetModulePath(), m_module);
    EXPECT_EQ(EffectOf(*restored)->getParameter(EffectOf(*restored), 1), 0.125f);
}

TEST_F(CVSTPluginPropertyValueTest, AStoredPathIsFoundInTheFoldersWhateverItsSeparators)
{
    std::filesystem::create_directories(m_second + "/Deep/Down");
    std::filesystem::copy_file(m_module, m_second + "/Deep/Down/Moved.so");
    const struct {
        const char* stored;
        std::string expected;
    } cases[] = {
        {"Vendor/Effect", m_module},
        {"Vendor\\Effect", m_module},
        {"Elsewhere/Moved", m_second + "/Deep/Down/Moved.so"},
    };
    for (const auto& c : cases) {
        auto slot = MakeSlot();
        CXmlDataObject record("State", 0);
        record.WriteString("path", c.stored);
        record.WriteInt32("pluginID", kTestID);
        record.WriteBool("savedState", false);
        EXPECT_TRUE(slot->DeSerializeFrom(record)) << c.stored;
        EXPECT_EQ(slot->GetModulePath(), c.expected) << c.stored;
        EXPECT_NE(slot->GetPlugin(), nullptr) << c.stored;
    }
}

TEST_F(CVSTPluginPropertyValueTest, AMissingModuleKeepsTheStateUnchangedUntilItIsRelocated)
{
    auto slot = MakeSlot();
    ASSERT_TRUE(slot->LoadPlugin(m_module.c_str(), 0));
    EffectOf(*slot)->setParameter(EffectOf(*slot), 2, 0.875f);
    const std::string record = TextOf(*slot);
    slot.reset();

    CPreferences elsewhere;
    elsewhere.texts["vst_plugins_paths"] = m_first;
    CVSTPluginPropertyValue missing;
    missing.ConnectPreferences(elsewhere);
    ASSERT_TRUE(ReadText(missing, record));
    EXPECT_EQ(missing.GetPlugin(), nullptr);
    ASSERT_NE(missing.GetSavedState(), nullptr);
    EXPECT_STREQ(missing.GetPluginName(), "Test Plug");
    EXPECT_EQ(TextOf(missing), record) << "written back as it was read";
    CVSTPluginPropertyValue clone(missing);
    EXPECT_EQ(TextOf(clone), record);

    // A module of another plug-in is refused and changes nothing.
    const std::string other = m_folder.PathOf("Other.so");
    std::filesystem::copy_file(m_module, other);
    {
        CTestVst2Module otherPlugin(CTestVst2Module::CAtPath{other});
        otherPlugin.Config().uniqueID = 77;
        EXPECT_FALSE(missing.Relocate(other.c_str()));
    }
    EXPECT_EQ(missing.GetPlugin(), nullptr);
    EXPECT_EQ(TextOf(missing), record);

    ASSERT_TRUE(missing.Relocate(m_module.c_str()));
    EXPECT_EQ(missing.GetModulePath(), m_module);
    EXPECT_EQ(missing.GetSavedState(), nullptr);
    EXPECT_EQ(EffectOf(missing)->getParameter(EffectOf(missing), 2), 0.875f) << "the kept state reached it";
}

// A plug-in that throws in our calls as the slot loads it, from a record or the user's choice,
// leaves the slot with why; the slot keeps the record's state and writes it back as it was read.
TEST_F(CVSTPluginPropertyValueTest, APluginThatThrowsLeavesTheSlotWithWhyAndTheRecordsStateStays)
{
    auto slot = MakeSlot();
    ASSERT_TRUE(slot->LoadPlugin(m_module.c_str(), 0));
    EffectOf(*slot)->setParameter(EffectOf(*slot), 2, 0.875f);
    std::string record = TextOf(*slot);
    slot.reset();
    const std::string failingPath = m_second + "/Vendor/Failing.so";
    std::filesystem::copy_file(std::string(ZORVIK_TEST_VST2_FOLDER) + "/TestVst2Throws.so", failingPath);
    CTestVst2Module failing(CTestVst2Module::CAtPath{failingPath});
    ASSERT_TRUE(failing.IsOpen());
    record.replace(record.find("Vendor/Effect"), std::strlen("Vendor/Effect"), "Vendor/Failing");

    const std::string why = "threw an exception: the test plug-in's own failure. It was unloaded from its slot.";
    auto restored = MakeSlot();
    ReadText(*restored, record);
    EXPECT_EQ(restored->GetPlugin(), nullptr);
    EXPECT_NE(restored->GetLoadError().find(why), std::string::npos) << restored->GetLoadError();
    EXPECT_STREQ(restored->GetPluginName(), "Test Plug");
    EXPECT_EQ(TextOf(*restored), record) << "written back as it was read";

    auto chosen = MakeSlot();
    EXPECT_FALSE(chosen->LoadPlugin(failingPath.c_str(), 0));
    EXPECT_NE(chosen->GetLoadError().find(why), std::string::npos) << chosen->GetLoadError();
    EXPECT_STREQ(chosen->GetPluginName(), "Failing");
}

TEST_F(CVSTPluginPropertyValueTest, TheSameModuleIsLoadedAgainOnlyForANewMapWithAudioSetUp)
{
    auto slot = MakeSlot();
    ASSERT_TRUE(slot->LoadPlugin(m_module.c_str(), 0));
    const std::string record = TextOf(*slot);
    m_plugin->Log().opcodeCount = 0;
    ASSERT_TRUE(ReadText(*slot, record));
    EXPECT_EQ(m_plugin->CountOpcode(Vst2::effOpen), 0) << "same path and ID";

    Zorvik::Audio::DSP::CProcessorIOMap map;
    map.SetMuteUnusedChannels(true);
    std::string remapped;
    {
        CVSTPluginPropertyValue mapped(*slot);
        mapped.SetIOMap(map);
        remapped = TextOf(mapped);
    }
    ASSERT_TRUE(ReadText(*slot, remapped));
    EXPECT_EQ(m_plugin->CountOpcode(Vst2::effOpen), 0) << "no audio set up yet";
    EXPECT_EQ(slot->GetIOMap(), map);

    slot->InitAudio({44100.0, 256, -1, -1, 0, 0});
    ASSERT_TRUE(ReadText(*slot, record));
    EXPECT_EQ(m_plugin->CountOpcode(Vst2::effOpen), 1) << "set up anew for the new map";
    EXPECT_NE(slot->GetPlugin(), nullptr);
}

TEST_F(CVSTPluginPropertyValueTest, AModuleFoundBySearchIsKeptWhenTheRecordIsReadAgainUntilTheFoldersChange)
{
    auto slot = MakeSlot();
    CXmlDataObject record("State", 0);
    record.WriteString("path", "Elsewhere/Effect");
    record.WriteInt32("pluginID", kTestID);
    record.WriteBool("savedState", false);
    ASSERT_TRUE(slot->DeSerializeFrom(record));
    ASSERT_EQ(slot->GetModulePath(), m_module);
    m_plugin->Log().opcodeCount = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(slot->DeSerializeFrom(record));
    EXPECT_EQ(m_plugin->CountOpcode(Vst2::effOpen), 0) << "found once, not searched for and loaded at each read";
    EXPECT_NE(slot->GetPlugin(), nullptr);

    // The preference no longer names the module's folder: the same record is resolved anew.
    ASSERT_NE(m_preferences.last, nullptr);
    m_preferences.last->SetValue(m_first.c_str());
    ASSERT_EQ(slot->GetPluginFolders().GetCount(), 1);
    EXPECT_STREQ(slot->GetPluginFolders().GetValueAt(0), m_first.c_str());
    ASSERT_TRUE(slot->DeSerializeFrom(record));
    EXPECT_EQ(slot->GetPlugin(), nullptr);
    EXPECT_NE(slot->GetModulePath(), m_module);
}

TEST_F(CVSTPluginPropertyValueTest, AnotherPluginsIDGivesWayToTheModulesAndItsState)
{
    auto slot = MakeSlot();
    ASSERT_TRUE(slot->LoadPlugin(m_module.c_str(), 0));
    EffectOf(*slot)->setParameter(EffectOf(*slot), 0, 0.25f);
    std::string record = TextOf(*slot);
    slot.reset();
    const std::string id = std::to_string(kTestID);
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = record;
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };

    // Kept while missing under ID 1234, then read against the module's plug-in.
    {
        CPreferences none;
        none.texts["vst_plugins_paths"] = m_first;
        CVSTPluginPropertyValue other;
        other.ConnectPreferences(none);
        ASSERT_TRUE(ReadText(other, replace(id, "1234")));
        ASSERT_NE(other.GetSavedState(), nullptr);
        ASSERT_TRUE(other.LoadPlugin(m_module.c_str(), 1234));
        EXPECT_EQ(other.GetPluginID(), kTestID);
        EXPECT_EQ(other.GetSavedState(), nullptr) << "another plug-in's state is dropped";
        EXPECT_EQ(EffectOf(other)->getParameter(EffectOf(other), 0), 0.5f);
    }

    // The state under the plain key "plugin".
    auto plain = MakeSlot();
    ASSERT_TRUE(ReadText(*plain, replace("plugin" + id, "plugin")));
    EXPECT_EQ(EffectOf(*plain)->getParameter(EffectOf(*plain), 0), 0.25f);
}

TEST_F(CVSTPluginPropertyValueTest, OnlyARegularModuleFileIsLoaded)
{
    const std::string renamed = m_folder.PathOf("Effect.dat");
    std::filesystem::copy_file(m_module, renamed);
    std::filesystem::create_directories(m_folder.PathOf("Folder.so"));
    const std::pair<std::string, const char*> cases[] = {
        {renamed, "Not a module file."},
        {m_folder.PathOf("Folder.so"), "Not a module file."},
        {m_folder.PathOf("None.so"), "No such file or directory"},
        {m_folder.PathOf("None/Effect.so"), "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        auto slot = MakeSlot();
        EXPECT_FALSE(slot->LoadPlugin(path.c_str(), 0)) << path;
        EXPECT_EQ(slot->GetLoadError(), reason) << path;
        EXPECT_EQ(slot->GetModulePath(), path) << "kept as the slot's missing module";
        EXPECT_NE(slot->GetSavedState(), nullptr);
        EXPECT_FALSE(slot->Relocate(path.c_str())) << path;
        EXPECT_EQ(slot->GetLoadError(), reason) << path << ", relocated";
    }
}

// Without folders of its own a slot reads a stored module back in every default folder that
// exists: ~/.vst, made after a session stored a module of /usr/lib/vst, does not hide it. The
// default folders are worked out once per process, so the slot reads in a process of its own.
TEST_F(CVSTPluginPropertyValueTest, WithoutPreferencesAStoredModuleIsFoundInEveryExistingDefaultFolder)
{
    constexpr const char* kChild = "ZORVIK_DEFAULT_FOLDERS_CHILD";
    if (std::getenv(kChild) == nullptr) {
        EXPECT_EQ(Zorvik::Tests::RunTestInNewProcess(
                      "CVSTPluginPropertyValueTest.WithoutPreferencesAStoredModuleIsFoundInEveryExistingDefaultFolder",
                      {std::string(kChild) + "=1"}),
                  0);
        return;
    }
    Platform::Headless::CHeadlessDriver driver;
    const std::string root = driver.GetHomeFolder();
    std::filesystem::create_directories(root + "/.vst");
    std::filesystem::create_directories(root + "/usr/lib/vst/Vendor");
    std::filesystem::copy_file(m_module, root + "/usr/lib/vst/Vendor/Effect.so");
    CVSTPluginPropertyValue slot;
    ASSERT_EQ(slot.GetPluginFolders().GetCount(), 2);
    CXmlDataObject record("State", 0);
    record.WriteString("path", "Vendor/Effect");
    record.WriteInt32("pluginID", kTestID);
    record.WriteBool("savedState", false);
    EXPECT_TRUE(slot.DeSerializeFrom(record));
    EXPECT_EQ(slot.GetModulePath(), root + "/usr/lib/vst/Vendor/Effect.so");
    EXPECT_NE(slot.GetPlugin(), nullptr);
}

TEST_F(CVSTPluginPropertyValueTest, TheFoldersComeFromTheFirstPreferenceFound)
{
    const struct {
        std::map<std::string, std::string> texts;
        const char* expected;
    } cases[] = {
        {{{"vst_plugins_paths", "/a;;/b/"}, {"vst_plugins_path", "/c"}}, "/a|/b|"},
        {{{"vst_plugins_paths_x64", "/d"}, {"vst_plugins_path", "/c"}}, "/d|"},
        {{{"vst_plugins_path", "/c\\e"}, {"vst_plugins_path_x64", "/f"}}, "/c/e|"},
        {{{"vst_plugins_path_x64", "/f"}}, "/f|"},
    };
    for (const auto& c : cases) {
        CPreferences preferences;
        preferences.texts = c.texts;
        CVSTPluginPropertyValue slot;
        slot.ConnectPreferences(preferences);
        std::string folders;
        for (int i = 0; i < slot.GetPluginFolders().GetCount(); ++i)
            folders += std::string(slot.GetPluginFolders().GetValueAt(i)) + "|";
        EXPECT_EQ(folders, c.expected);
    }
}

TEST_F(CVSTPluginPropertyValueTest, TheLoaderAndTheValueAreRegisteredAndTheLoaderHandsOverThePlugin)
{
    std::unique_ptr<IDynamicPropertyValue> created(static_cast<IDynamicPropertyValue*>(
        Zorvik::Runtime::CreateObject(CVSTPluginPropertyValue::ClassGUID, IDynamicPropertyValue::InterfaceGUID)));
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetTypeGUID(), CVSTPluginPropertyValue::ClassGUID);
    EXPECT_TRUE(Zorvik::Runtime::IsObjectRegistered(CVSTPluginPropertyValue::ClassGUID,
                                                    Zorvik::Audio::PluginHost::IAudioPluginPropertyValue::InterfaceGUID));
    std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValueLoader> loader(
        static_cast<Zorvik::DataModel::Objects::IDynamicPropertyValueLoader*>(Zorvik::Runtime::CreateObject(
            CVSTPluginPropertyLoader::ClassGUID, Zorvik::DataModel::Objects::IDynamicPropertyValueLoader::InterfaceGUID)));
    ASSERT_NE(loader, nullptr);

    struct CReceiver : Zorvik::Core::TIArgCommand<IDynamicPropertyValue*> {
        bool Execute(IDynamicPropertyValue* value) override
        {
            received = value;
            return true;
        }
        IDynamicPropertyValue* received = nullptr;
    } receiver;
    std::unique_ptr<IDynamicPropertyValue> value(loader->LoadValue(m_module.c_str(), &receiver));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(receiver.received, value.get());
    auto* slot = static_cast<CVSTPluginPropertyValue*>(value->GetInterface(CVSTPluginPropertyValue::ClassGUID));
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->GetPlugin(), nullptr);
    EXPECT_EQ(m_plugin->CountOpcode(Vst2::effOpen), 1) << "one plug-in, handed over";
    std::unique_ptr<IDynamicPropertyValue> clone(value->Clone());
    EXPECT_FALSE(clone->IsSameType(*value)) << "a slot is never the same value";
    EXPECT_EQ(loader->LoadValue(m_folder.PathOf("None.so").c_str(), &receiver), nullptr);
}

TEST(CVSTStateData, CopiesTheStatesKeysAndDropsTheOnesAStreamLacks)
{
    Zorvik::Serialization::CMemDataObject first;
    first.WriteInt32("version", 2);
    first.WriteBool("bypassed", true);
    first.WriteInt32("uniqueID", 9);
    first.WriteInt32("programNumber", 1);
    first.WriteString("programName", "One");
    for (int i = 0; i < 3; ++i)
        first.WriteDouble(("p" + std::to_string(i)).c_str(), 0.1 * i);
    first.WriteDouble("p5", 0.5);
    first.WriteString("stray", "x");
    Zorvik::Audio::VSTHost::CVSTStateData state;
    ASSERT_TRUE(state.DeSerializeFrom(first));
    EXPECT_EQ(state.GetValues().GetCount(), 8u) << "p5 after the gap and the stray key stay out";

    Zorvik::Serialization::CMemDataObject chunked;
    const char data[] = {1, 0, 2};
    chunked.WriteInt32("version", 1);
    chunked.WriteBool("bypassed", false);
    chunked.WriteInt32("uniqueID", 9);
    chunked.WriteData("chunk", data, sizeof data);
    chunked.WriteDouble("p0", 0.3);
    ASSERT_TRUE(state.DeSerializeFrom(chunked)) << "version 1 needs no program";
    EXPECT_FALSE(state.GetValues().HasValue("programName"));
    EXPECT_FALSE(state.GetValues().HasValue("p0")) << "a chunk state has no parameters";
    EXPECT_FALSE(state.GetValues().HasValue("p1"));
    Zorvik::Serialization::CMemDataObject copy;
    ASSERT_TRUE(state.SerializeTo(copy));
    std::size_t size = 0;
    ASSERT_TRUE(copy.ReadDataTo("chunk", nullptr, &size));
    EXPECT_EQ(size, sizeof data);

    Zorvik::Serialization::CMemDataObject unnamed;
    unnamed.WriteInt32("version", 2);
    unnamed.WriteBool("bypassed", false);
    unnamed.WriteInt32("uniqueID", 9);
    EXPECT_FALSE(state.DeSerializeFrom(unnamed)) << "version 2 without its program";
}

} // namespace
