#include "Math/MathStreams.h"
#include "MappingFixture.h"
#include "TestVst2Module.h"

#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyLoader.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/CClipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace PluginHostTests;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;

namespace {

// A "PluginParamsMap" list as another program may put it on the clipboard.
struct CForeignList : Zorvik::Serialization::ISerialize {
    CForeignList(int count, std::vector<int> items) : count(count), items(std::move(items)) {}
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        stream.WriteInt32("itemCount", count);
        for (std::size_t i = 0; i < items.size(); ++i)
            stream.WriteInt32(("item" + std::to_string(i)).c_str(), items[i]);
        return true;
    }
    int count;
    std::vector<int> items;
};

// Another instance of the enclosing plug-in: a skin model of its own with the slot
// "dsp.input_property5", a custom name, a mapping table and three controls.
struct CSecondInstance {
    CSecondInstance()
    {
        model.AddCustomProperty("dsp.input_property5", slot, nullptr, true);
        model.AddCustomProperty("map", mapping, nullptr, true);
        model.AddCaptureParam("dsp.sample_rate", sampleRate, nullptr, true);
        model.AddString("custom", custom, nullptr, true);
        sampleRate->GetWritableInfo().SetMax(200000.0);
        sampleRate->SetValue(48000.0);
        for (const char* id : {"a", "b", "c"})
            model.AddCaptureParam(id, new Zorvik::DataModel::Objects::CCaptureParam, nullptr, true);
        Zorvik::Containers::CNamedAttributes attributes;
        for (const auto& [name, text] :
             {std::pair{"plugin_property_id", "dsp.input_property5"}, std::pair{"param_mapping_property_id", "map"},
              std::pair{"plugin_custom_name_string_id", "custom"}, std::pair{"mapping_parameters_ids", "a;b;c"}})
            attributes.SetAttribute(name, text);
        Zorvik::Audio::PluginHost::CLoadAudioPluginActionFactory factory(&editor, &editor, nullptr);
        action.reset(dynamic_cast<Zorvik::Audio::PluginHost::CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
        Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        action->Connect(link);
    }
    ~CSecondInstance() { action->Disconnect(); }

    ZorvikTest::CQueueInvoker invoker;
    ZorvikTest::CRecordingTimers timers;
    CEditorRecord editor;
    Zorvik::AppEngine::CSkinModel model{&timers, &invoker, nullptr, nullptr};
    Zorvik::DataModel::Objects::CCaptureCustomProperty* slot = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    Zorvik::DataModel::Objects::CCaptureCustomProperty* mapping = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    Zorvik::DataModel::Objects::CCaptureParam* sampleRate = new Zorvik::DataModel::Objects::CCaptureParam;
    Zorvik::DataModel::Objects::CCaptureString* custom = new Zorvik::DataModel::Objects::CCaptureString;
    std::unique_ptr<Zorvik::Audio::PluginHost::CLoadAudioPluginAction> action;
};

// The mapped slot holding the project's VST 2 test plug-in (four parameters).
class CSlotClipboardTest : public CMappingFixture {
protected:
    CSlotClipboardTest()
    {
        MakeMapped();
        LoadTestPlugin();
    }

    void LoadTestPlugin()
    {
        std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValueLoader> loader(
            static_cast<Zorvik::DataModel::Objects::IDynamicPropertyValueLoader*>(Zorvik::Runtime::CreateObject(
                Zorvik::Audio::VSTHost::CVSTPluginPropertyLoader::ClassGUID,
                Zorvik::DataModel::Objects::IDynamicPropertyValueLoader::InterfaceGUID)));
        std::unique_ptr<IDynamicPropertyValue> loadedValue(loader->LoadValue(module.GetPath(), nullptr));
        ASSERT_NE(loadedValue, nullptr);
        slot->SetValue(*loadedValue);
        ASSERT_NE(action->GetRunningPlugin(), nullptr);
    }
    Zorvik::Audio::Plugin::IAudioProcessor& Processor() { return action->GetRunningPlugin()->GetAudioProcessor(); }
    bool HasNameOnClipboard()
    {
        Zorvik::Core::CCharString format;
        Zorvik::Serialization::CObjectClipboard::BuildFormatName("PluginName", "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}",
                                                                 format);
        return Zorvik::System::GetClipboard()->IsFormatAvailable(format.GetString());
    }

    CTestVst2Module module{"TestVst2"};
};

TEST_F(CSlotClipboardTest, ASlotWithoutAssignmentsOrNameIsCopiedWithoutThem)
{
    ASSERT_TRUE(action->CopySlot());
    EXPECT_TRUE(action->HasPluginOnClipboard());
    EXPECT_FALSE(action->HasMappingOnClipboard()) << "\"Paste with Map\" stays greyed";
    EXPECT_FALSE(HasNameOnClipboard());

    custom->SetValue("Lead");
    ASSERT_TRUE(action->AssignParameterAndStore(2));
    ASSERT_TRUE(action->CopySlot());
    EXPECT_TRUE(action->HasMappingOnClipboard());
    EXPECT_TRUE(HasNameOnClipboard());
}

TEST_F(CSlotClipboardTest, PastingClearsTheSlotsAssignmentsAndTakesTheCopiedName)
{
    ASSERT_TRUE(action->CopySlot());
    custom->SetValue("Lead");
    SetTable({{3, 0}, {5, 1}, {3, 1}});
    ASSERT_TRUE(action->PasteSlot());
    EXPECT_EQ(Table(), (Entries{{-1, -1}, {5, 1}, {-1, -1}}));
    EXPECT_STREQ(custom->GetValue(), "") << "the clipboard has no name";
    EXPECT_EQ(loaded->GetValue(), 1.0);
    EXPECT_STREQ(name->GetValue(), "Test Plug");

    custom->SetValue("Lead");
    ASSERT_TRUE(action->CopySlot());
    custom->SetValue("Other");
    ASSERT_TRUE(action->PasteSlot());
    EXPECT_STREQ(custom->GetValue(), "Lead");
    EXPECT_STREQ(name->GetValue(), "Lead");
}

TEST_F(CSlotClipboardTest, CopiedHereAndPastedWithMapInAnotherInstanceTheSlotIsTheSame)
{
    Processor().SetParamValue(1, 0.25);
    Processor().SetParamValue(3, 0.75);
    custom->SetValue("Lead");
    ASSERT_TRUE(action->AssignParameterAndStore(3));
    ASSERT_TRUE(action->AssignParameterAndStore(1));
    ASSERT_TRUE(action->CopySlot());

    CSecondInstance other;
    other.action->PasteSlotWithMap();
    ASSERT_NE(other.action->GetRunningPlugin(), nullptr);
    EXPECT_NE(other.action->GetRunningPlugin(), action->GetRunningPlugin()) << "a plug-in of its own";
    const std::string state = Zorvik::Math::Testing::ToXml(slot->GetValue());
    EXPECT_NE(state.find("p1=\"0.25\""), std::string::npos) << state;
    EXPECT_EQ(Zorvik::Math::Testing::ToXml(other.slot->GetValue()), state);
    EXPECT_STREQ(other.custom->GetValue(), "Lead");
    const auto* table = static_cast<const CParamsMappingTable*>(
        other.mapping->GetValue().GetInterface(CParamsMappingTable::ClassGUID));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetCount(), 2);
    EXPECT_EQ((*table)[0].pluginPropIndex, 5);
    EXPECT_EQ((*table)[0].paramIndex, 3);
    EXPECT_EQ((*table)[1].pluginPropIndex, 5);
    EXPECT_EQ((*table)[1].paramIndex, 1);
}

TEST_F(CSlotClipboardTest, AForeignListIsReadOnlyAsFarAsTheControlsGoWithoutNegativeIndexes)
{
    ASSERT_TRUE(action->CopySlot());
    Zorvik::Serialization::CObjectClipboard clipboard(Zorvik::System::GetClipboard());
    CForeignList list{2000000000, {-5, 2, 0, 1, 3}};
    ASSERT_TRUE(clipboard.CopyObject(list, nullptr, "PluginParamsMap"));
    action->PasteSlotWithMap();
    EXPECT_EQ(Table(), (Entries{{3, 2}, {3, 0}}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CSlotClipboardTest, PasteWithMapKeepsWhatFitsAndSaysTheRestDidNot)
{
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    ASSERT_TRUE(action->AssignParameterAndStore(1));
    ASSERT_TRUE(action->CopySlot());
    SetTable({{5, 0}, {5, 1}});
    action->PasteSlotWithMap();
    EXPECT_EQ(Table(), (Entries{{5, 0}, {5, 1}, {3, 0}}));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Incomplete Parameter Mapping: Could not map all parameters: all "
                                                 "controls are already assigned."}));
}

TEST_F(CSlotClipboardTest, AssignmentsWithoutASlotOnTheClipboardChangeNothing)
{
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    Zorvik::Serialization::CObjectClipboard clipboard(Zorvik::System::GetClipboard());
    clipboard.Clear();
    CForeignList list(1, {0});
    ASSERT_TRUE(clipboard.CopyObject(list, nullptr, "PluginParamsMap"));
    EXPECT_FALSE(action->HasPluginOnClipboard());
    EXPECT_TRUE(action->HasMappingOnClipboard());
    EXPECT_FALSE(action->PasteSlot());
    action->PasteSlotWithMap();
    EXPECT_EQ(Table(), (Entries{{3, 0}})) << "parameter 0 is not unassigned by a paste that took nothing";
}

} // namespace
