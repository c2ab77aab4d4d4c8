/*
 * Checks how a process info is stored and read back, and how a configuration is picked for wanted
 * channel and bus counts. The save and load helpers go through XML text under one entry name,
 * which lets tests edit the text between writing and reading. An info without configurations is
 * stored in a flat form, one with configurations as a list. Further tests cover damaged counts,
 * missing entries, incremental streams and two different searches over the configurations.
 */
#include "Zorvik/Audio/DSP/ProcessInfoUtils.h"
#include "Zorvik/Serialization/CEmptyDataObject.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik::Audio::DSP;
using Zorvik::Serialization::CXmlDataObject;

namespace {

std::string SaveProcessInfoText(const IProcessInfo& info)
{
    CXmlDataObject document("Root", 0);
    EXPECT_TRUE(ProcessInfoUtils::WriteProcessInfo(document, "audio_config", info));
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToText(&text));
    // The text is handed over as an array the caller must free, so it goes straight into an owner
    // that uses delete[]. A null text becomes an empty string.
    std::unique_ptr<char[]> owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

bool LoadProcessInfoText(const std::string& text, CProcessInfo& info)
{
    CXmlDataObject document("Root", 0);
    // Text that cannot be parsed fails right here, so the returned value is the verdict of
    // ReadProcessInfo alone.
    EXPECT_TRUE(document.LoadFromText(text.c_str(), text.size())) << text;
    return ProcessInfoUtils::ReadProcessInfo(document, "audio_config", info);
}

// The channels are shared out evenly on each side: (4, 2) gives two busses of 2 channels. The
// division is integral, so the bus count should divide the channel count.
CIOConfiguration MakeBussedConfig(int channels, int bussesPerSide)
{
    CIOConfiguration configuration(channels, channels);
    for (BusInfos* busses : {&configuration.GetInputBusInfos(), &configuration.GetOutputBusInfos()}) {
        busses->GetVector().Resize(bussesPerSide, true);
        for (int b = 0; b < bussesPerSide; ++b)
            busses->GetVector()[b] = CBusInfo(channels / bussesPerSide, "b", 0);
    }
    return configuration;
}

} // namespace

TEST(ProcessInfoUtilsTest, SingleConfigurationRoundTrip)
{
    CProcessInfo info(3, 2);
    info.SetName("Flat");
    info.GetInputInfos().GetVector()[0].SetName("Left");
    // The two busses span 2 + 4 = 6 channels while the info has 3 inputs. Neither writing nor
    // reading makes the two agree.
    info.GetInputBusInfos().GetVector().Resize(2, true);
    info.GetInputBusInfos().GetVector()[0] = CBusInfo(2, "Main", 7);
    info.GetInputBusInfos().GetVector()[1] = CBusInfo(4, "Side", 7);
    const std::string text = SaveProcessInfoText(info);
    // Without configurations the text must hold neither the list nor a default index.
    EXPECT_EQ(text.find("configs"), std::string::npos) << text;
    EXPECT_EQ(text.find("default_config"), std::string::npos) << text;

    // The target starts with two configurations, so the count of 0 below shows that reading the
    // flat form clears them.
    CProcessInfo back(BuildSymmetricProcessInfo(2));
    ASSERT_TRUE(LoadProcessInfoText(text, back)) << text;
    EXPECT_STREQ(back.GetName(), "Flat");
    EXPECT_EQ(back.GetConfigurations().GetCount(), 0);
    ASSERT_EQ(back.GetInputs().GetCount(), 3);
    EXPECT_STREQ(back.GetInputs().GetAt(0)->GetName(), "In");  // channel names are not stored
    EXPECT_EQ(back.GetOutputs().GetCount(), 2);
    ASSERT_EQ(back.GetInputBusses().GetCount(), 2);
    EXPECT_STREQ(back.GetInputBusses().GetAt(1)->GetName(), "Side");
    EXPECT_EQ(back.GetInputBusses().GetAt(0)->GetFirstChannel(), 0);
    // First channels come back as running sums of the widths: the first bus starts at 0 and the
    // second at 0 + 2 = 2.
    EXPECT_EQ(back.GetInputBusses().GetAt(1)->GetFirstChannel(), 2);
    EXPECT_EQ(back.GetInputBusses().GetAt(1)->GetChannelCount(), 4);
}

TEST(ProcessInfoUtilsTest, ConfigurationsRoundTripRecomputesTheMain)
{
    CProcessInfo info = BuildSymmetricProcessInfo(3);
    info.SetDefaultConfigurationIndex(1);
    info.GetConfigurationList().GetVector()[1].SetName("Stereo");
    const std::string text = SaveProcessInfoText(info);

    CProcessInfo back;
    ASSERT_TRUE(LoadProcessInfoText(text, back)) << text;
    ASSERT_EQ(back.GetConfigurations().GetCount(), 3);
    EXPECT_STREQ(back.GetConfigurations().GetAt(1)->GetName(), "Stereo");
    EXPECT_EQ(back.GetDefaultConfigurationIndex(), 1);
    // The main counts and bus come back as those of the widest configuration, 3 channels a side.
    EXPECT_EQ(back.GetInputs().GetCount(), 3);
    EXPECT_EQ(back.GetOutputs().GetCount(), 3);
    ASSERT_EQ(back.GetOutputBusses().GetCount(), 1);
    EXPECT_EQ(back.GetOutputBusses().GetAt(0)->GetChannelCount(), 3);

    // Without "default_config" the index is -1.
    std::string withoutDefault = text;
    // The leading space is part of the search text, so erasing it leaves a well-formed element.
    const auto at = withoutDefault.find(" default_config=\"1\"");
    ASSERT_NE(at, std::string::npos) << text;
    withoutDefault.erase(at, std::string(" default_config=\"1\"").size());
    CProcessInfo noDefault;
    // Starting from 2 shows that the -1 is set by the read and not left over from construction.
    noDefault.SetDefaultConfigurationIndex(2);
    EXPECT_TRUE(LoadProcessInfoText(withoutDefault, noDefault));
    EXPECT_EQ(noDefault.GetDefaultConfigurationIndex(), -1);
}

TEST(ProcessInfoUtilsTest, MemoryDataObjectRoundTrip)
{
    CProcessInfo info = BuildSymmetricProcessInfo(2);
    // Just one bus in one configuration is renamed, so finding "Mono" in the same place shows that
    // bus names are kept per configuration.
    info.GetConfigurationList().GetVector()[0].GetOutputBusInfos().GetVector()[0].SetName("Mono");
    Zorvik::Serialization::CMemDataObject stream;
    ASSERT_TRUE(ProcessInfoUtils::WriteProcessInfo(stream, "audio_config", info));
    CProcessInfo back;
    ASSERT_TRUE(ProcessInfoUtils::ReadProcessInfo(stream, "audio_config", back));
    ASSERT_EQ(back.GetConfigurations().GetCount(), 2);
    EXPECT_STREQ(back.GetConfigurations().GetAt(0)->GetOutputBusses().GetAt(0)->GetName(), "Mono");
    EXPECT_EQ(back.GetConfigurations().GetAt(1)->GetInputs().GetCount(), 2);
    EXPECT_EQ(back.GetOutputs().GetCount(), 2);
}

TEST(ProcessInfoUtilsTest, DamagedCountsAreReadFailuresThatChangeNothing)
{
    struct Case {
        const char* shows;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"negative inputs", "inputs=\"3\"", "inputs=\"-4\""},
        {"huge inputs", "inputs=\"3\"", "inputs=\"2000000000\""},
        {"negative bus count", "<input_busses count=\"1\"", "<input_busses count=\"-1\""},
        {"huge bus channels", "channels=\"3\"", "channels=\"99999999\""},
    };
    CProcessInfo original(3, 3);
    const std::string text = SaveProcessInfoText(original);
    for (const Case& c : cases) {
        std::string damaged = text;
        // find returns the first match and just that one is replaced, so a single count is damaged
        // per case. The assertion catches a change in the written format that would leave the text
        // intact.
        const auto at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.shows << ": " << text;
        damaged.replace(at, std::string(c.from).size(), c.to);
        // The target has 2 channels a side while the text describes 3, so even a partly applied
        // read would show up in the counts below.
        CProcessInfo target(2, 2);
        EXPECT_FALSE(LoadProcessInfoText(damaged, target)) << c.shows;
        EXPECT_EQ(target.GetInputs().GetCount(), 2) << c.shows;
        ASSERT_EQ(target.GetInputBusses().GetCount(), 1) << c.shows;
        EXPECT_EQ(target.GetInputBusses().GetAt(0)->GetChannelCount(), 2) << c.shows;
    }
}

TEST(ProcessInfoUtilsTest, MissingEntryAndIncrementalStreams)
{
    CXmlDataObject empty("Root", 0);
    CProcessInfo info = BuildSymmetricProcessInfo(2);
    // A missing entry in a complete stream fails the read and leaves both configurations in place.
    EXPECT_FALSE(ProcessInfoUtils::ReadProcessInfo(empty, "audio_config", info));
    EXPECT_EQ(info.GetConfigurations().GetCount(), 2);

    // In an incremental stream the flat form always reads, so the configurations are cleared
    // and the main configuration keeps what the stream did not hold.
    class CIncrementalEntry : public Zorvik::Serialization::CEmptyDataObject {
    public:
        CIncrementalEntry() : CEmptyDataObject(nullptr, true) {}
        // Whatever name is asked for, the object is read from this same empty stream, so the entry
        // appears to exist while none of its values do.
        bool ReadObject(const char*, Zorvik::Serialization::IDeSerialize& object) const override
        {
            return object.DeSerializeFrom(*this);
        }
    };
    EXPECT_TRUE(ProcessInfoUtils::ReadProcessInfo(CIncrementalEntry(), "audio_config", info));
    EXPECT_EQ(info.GetConfigurations().GetCount(), 0);
    EXPECT_EQ(info.GetInputs().GetCount(), 2);
}

TEST(ProcessInfoUtilsTest, BusCounts)
{
    EXPECT_EQ(ProcessInfoUtils::GetInputBussesCount(CIOConfiguration(2, 0)), 1);
    // Channels without a bus still count as one bus, whereas a side without channels counts as
    // none.
    CIOConfiguration noBus(2, 0);
    noBus.GetInputBusInfos().GetVector().Resize(0, true);
    EXPECT_EQ(ProcessInfoUtils::GetInputBussesCount(noBus), 1);
    EXPECT_EQ(ProcessInfoUtils::GetInputBussesCount(CIOConfiguration(0, 2)), 0);
    EXPECT_EQ(ProcessInfoUtils::GetOutputBussesCount(MakeBussedConfig(4, 2)), 2);

    const CIOConfiguration configurations[] = {MakeBussedConfig(2, 1), MakeBussedConfig(4, 2)};
    const CProcessInfo info(2, configurations, -1);
    // The maximum runs over the configurations, here max(1, 2) = 2. An info without configurations
    // answers with its own bus count, as the next line shows.
    EXPECT_EQ(ProcessInfoUtils::GetMaxInputBussesCount(info), 2);
    EXPECT_EQ(ProcessInfoUtils::GetMaxOutputBussesCount(CProcessInfo(2, 2)), 1);
}

TEST(ProcessInfoUtilsTest, BestConfiguration)
{
    const CProcessInfo symmetric = [] {
        const CIOConfiguration configurations[] = {CIOConfiguration(1, 1), CIOConfiguration(2, 2),
                                                   CIOConfiguration(4, 4)};
        return CProcessInfo(3, configurations, -1);
    }();
    struct Case {
        int inputs, outputs, inputBusses, outputBusses;
        int expected;
    };
    // The choice is among 1/1, 2/2 and 4/4. A request for 3/3 takes 4/4, the one that can hold it;
    // 1/2 needs two outputs and takes 2/2; -1 ends at the widest. 5/5 fits nowhere and still gets
    // the widest instead of a failure.
    for (const Case c : {Case{2, 2, 0, 0, 1}, Case{3, 3, 0, 0, 2}, Case{-1, -1, 0, 0, 2}, Case{5, 5, 0, 0, 2},
                         Case{1, 2, 0, 0, 1}, Case{0, 0, 0, 0, 0}})
        EXPECT_EQ(ProcessInfoUtils::FindBestConfiguration(symmetric, c.inputs, c.outputs, c.inputBusses,
                                                          c.outputBusses),
                  c.expected)
            << c.inputs << " " << c.outputs;

    const CIOConfiguration bussed[] = {MakeBussedConfig(2, 1), MakeBussedConfig(2, 2)};
    const CProcessInfo byBusses(2, bussed, -1);
    // Both configurations have 2/2 channels, so the bus counts decide: asking for two busses a
    // side picks the second, and asking for none picks the first.
    EXPECT_EQ(ProcessInfoUtils::FindBestConfiguration(byBusses, 2, 2, 2, 2), 1);
    EXPECT_EQ(ProcessInfoUtils::FindBestConfiguration(byBusses, 2, 2, 0, 0), 0);
    EXPECT_EQ(ProcessInfoUtils::FindBestConfiguration(CProcessInfo(2, 2), 2, 2, 0, 0), -1);
}

// The processor's own lookup, as slots set a hosted plug-in up for the host's layout.
TEST(CProcessInfoTest, FindConfigurationIndex)
{
    // Entries 1 and 2 have the same channels and differ in their busses, so a request that names
    // no busses matches both and must return the earlier one.
    const CIOConfiguration configurations[] = {CIOConfiguration(4, 4), MakeBussedConfig(2, 2), CIOConfiguration(2, 2),
                                               CIOConfiguration(2, 0)};
    const CProcessInfo info(4, configurations, 0);
    struct Case {
        const char* shows;
        int inputs, outputs, inputBusses, outputBusses;
        int expected;
    };
    for (const Case& c : {Case{"exact channels and busses win at once", 2, 2, 2, 2, 1},
                          Case{"exact channels without busses asked", 2, 2, 0, 0, 1},
                          Case{"the least surplus", 3, 3, 0, 0, 0},
                          Case{"negative counts ask for the main configuration's", -1, -1, 0, 0, 0},
                          Case{"an exact match after wider ones", 2, 0, 0, 0, 3}})
        EXPECT_EQ(info.FindConfigurationIndex(c.inputs, c.outputs, c.inputBusses, c.outputBusses), c.expected)
            << c.shows;

    const CIOConfiguration oneSided[] = {CIOConfiguration(2, 0), CIOConfiguration(0, 2)};
    // Each configuration lacks one side, so neither holds 1/1 by itself. Unlike
    // FindBestConfiguration, which falls back to the widest, this search then returns -1.
    EXPECT_EQ(CProcessInfo(2, oneSided, 0).FindConfigurationIndex(1, 1, 0, 0), -1) << "none fits";
    EXPECT_EQ(CProcessInfo(2, 2).FindConfigurationIndex(2, 2, 0, 0), -1) << "no configurations";
}
