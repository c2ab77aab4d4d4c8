// Slots holding Debian's VST 2 plug-ins, where installed: a slot record written here is read in
// a new process of this program, which reports the parameters its plug-in ends with.
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "PluginHost/Vst2SlotEffect.h"
#include "TempFolder.h"
#include "RunTestInNewProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Zorvik::Audio::VSTHost::CVSTPluginPropertyValue;
using PluginHostTests::EffectOf;
using PluginHostTests::ParamsOf;
using Zorvik::Serialization::CXmlDataObject;

const char* const kFolder = "/usr/lib/vst";

class CFolderPreference : public Zorvik::Runtime::INamedObjectsFactory {
public:
    void* CreateObject(const char* name, const char* interfaceGUID) override
    {
        using Zorvik::DataModel::Objects::IConstCaptureString;
        if (std::string(name) != "vst_plugins_paths"
            || std::string(interfaceGUID) != Zorvik::Runtime::TInterfaceGUID<IConstCaptureString>::Value)
            return nullptr;
        return static_cast<IConstCaptureString*>(new Zorvik::DataModel::Objects::CCaptureString(kFolder));
    }
    bool DeleteObject(void*, const char*) override { return false; }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
};

// The slot with the module loaded in it, found in the folder of the preference; its effect, null
// when it did not load.
Platform::Vst2::AEffect* LoadIntoSlot(CVSTPluginPropertyValue& slot, CFolderPreference& preference, const char* module)
{
    slot.ConnectPreferences(preference);
    return slot.LoadPlugin(module, 0) ? EffectOf(slot) : nullptr;
}

std::string ChunkOf(const std::string& record)
{
    const std::size_t begin = record.find("chunk=\"");
    const std::size_t end = begin != std::string::npos ? record.find('"', begin + 7) : std::string::npos;
    return end != std::string::npos ? record.substr(begin + 7, end - begin - 7) : std::string();
}

// Runs this program's restoring test in a child process on the record; its parameters.
std::vector<float> RestoreInNewProcess(const Zorvik::Tests::TempFolder& folder, const std::string& record)
{
    const std::string in = folder.WriteFile("record.xml", record);
    const std::string out = folder.PathOf("params.txt");
    if (Zorvik::Tests::RunTestInNewProcess("InstalledVst2Slots.ARecordIsRestoredInThisProcess",
                                           {"ZORVIK_SLOT_RECORD=" + in, "ZORVIK_SLOT_PARAMS=" + out})
        != 0)
        return {};
    std::ifstream file(out);
    std::vector<float> values;
    for (float value = 0.0f; file >> value;)
        values.push_back(value);
    return values;
}

// Sets every parameter to a value of its own, writes the slot, and reads it in a new process:
// the same parameters come back, or the same chunk for a plug-in that keeps one.
void ExpectTheStateSurvivesANewProcess(const char* module)
{
    CFolderPreference preference;
    CVSTPluginPropertyValue slot;
    Platform::Vst2::AEffect* effect = LoadIntoSlot(slot, preference, module);
    ASSERT_NE(effect, nullptr);
    for (int i = 0; i < effect->numParams; ++i)
        effect->setParameter(effect, i, static_cast<float>(i + 1) / static_cast<float>(effect->numParams + 2));
    const std::vector<float> expected = ParamsOf(effect);
    CXmlDataObject xml("State", 0);
    ASSERT_TRUE(slot.SerializeTo(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToText(&text));
    const std::unique_ptr<char[]> owned(text);
    Zorvik::Tests::TempFolder folder;
    const std::vector<float> restored = RestoreInNewProcess(folder, text);
    ASSERT_EQ(restored.size(), expected.size());
    if ((effect->flags & Platform::Vst2::effFlagsProgramChunks) != 0) {
        // A chunk is the plug-in's own: it comes back as the record held it.
        std::ifstream file(folder.PathOf("params.txt.xml"));
        const std::string again((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(ChunkOf(again), ChunkOf(text));
        EXPECT_FALSE(ChunkOf(text).empty());
        return;
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(restored[i], expected[i], 1e-6) << "parameter " << i;
}

TEST(InstalledVst2Slots, ZamCompsParametersSurviveANewProcess)
{
    const char* module = "/usr/lib/vst/ZamComp-vst.so";
    if (access(module, R_OK) != 0)
        GTEST_SKIP() << module << " is not installed";
    ExpectTheStateSurvivesANewProcess(module);
}

// What the slot's parameter objects set (as the host's automation, learning and mapping do, in a
// gesture) is what the slot's record holds and what a slot read from it comes back with. The
// record holds what the plug-in answers, not what was asked of it: ZamComp's "Sidechain" is a
// switch, and 0.8 asked of it is 1.
TEST(InstalledVst2Slots, ZamCompsParametersSetThroughTheSlotAreInItsRecord)
{
    const char* module = "/usr/lib/vst/ZamComp-vst.so";
    if (access(module, R_OK) != 0)
        GTEST_SKIP() << module << " is not installed";
    CFolderPreference preference;
    CVSTPluginPropertyValue slot;
    Platform::Vst2::AEffect* effect = LoadIntoSlot(slot, preference, module);
    ASSERT_NE(effect, nullptr);
    auto& params = slot.GetPlugin()->GetItem()->GetAudioProcessor().GetParams();
    ASSERT_EQ(params.GetCount(), effect->numParams);
    for (int i = 0; i < params.GetCount(); ++i) {
        params.GetAt(i)->BeginCapture();
        params.GetAt(i)->SetValue(0.1 * (i + 1));
        params.GetAt(i)->EndCapture();
    }
    const std::vector<float> set = ParamsOf(effect);
    ASSERT_EQ(set.size(), 8u);
    EXPECT_FLOAT_EQ(set[3], 0.4f);
    EXPECT_EQ(set[7], 1.0f) << "the switch takes 0.8 as on";

    CXmlDataObject xml("State", 0);
    ASSERT_TRUE(slot.SerializeTo(xml));
    CVSTPluginPropertyValue restored;
    restored.ConnectPreferences(preference);
    ASSERT_TRUE(restored.DeSerializeFrom(xml));
    ASSERT_NE(EffectOf(restored), nullptr);
    EXPECT_EQ(ParamsOf(EffectOf(restored)), set);
}

TEST(InstalledVst2Slots, LSPsChunkSurvivesANewProcess)
{
    const char* module = "/usr/lib/vst/lsp-plugins/compressor-stereo.so";
    if (access(module, R_OK) != 0)
        GTEST_SKIP() << module << " is not installed";
    ExpectTheStateSurvivesANewProcess(module);
}

// The child's half of the tests above.
TEST(InstalledVst2Slots, ARecordIsRestoredInThisProcess)
{
    const char* in = std::getenv("ZORVIK_SLOT_RECORD");
    const char* out = std::getenv("ZORVIK_SLOT_PARAMS");
    if (in == nullptr || out == nullptr)
        GTEST_SKIP() << "run by the tests above";
    std::ifstream file(in);
    const std::string record((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CXmlDataObject xml("State", 0);
    ASSERT_TRUE(xml.LoadFromText(record.c_str(), record.size()));
    CFolderPreference preference;
    CVSTPluginPropertyValue slot;
    slot.ConnectPreferences(preference);
    ASSERT_TRUE(slot.DeSerializeFrom(xml));
    Platform::Vst2::AEffect* effect = EffectOf(slot);
    ASSERT_NE(effect, nullptr);
    std::ofstream values(out);
    values.precision(9);
    for (float value : ParamsOf(effect))
        values << value << '\n';
    CXmlDataObject written("State", 0);
    ASSERT_TRUE(slot.SerializeTo(written));
    char* text = nullptr;
    ASSERT_TRUE(written.SaveToText(&text));
    const std::unique_ptr<char[]> owned(text);
    std::ofstream(std::string(out) + ".xml") << text;
}

} // namespace
