/*
 * Checks the descriptive side of a filter: its channels, busses, configurations and product texts.
 * The tests build an object, change it through its writable lists or setters, and read the result
 * back through its getters. Main busses are worked out from the configurations when UpdateBusses
 * is called, so that call comes between changing the list and checking the busses. The product
 * test counts notifications on the object's changed event to tell real changes from repeated
 * values.
 */
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::Audio::DSP;

namespace {

// Each bus becomes name, first channel and width plus a trailing space, as in "Input:0+2 ", so one
// string comparison covers all three. Expected texts must keep the last space; an empty list gives
// an empty string.
std::string DescribeBusses(const Zorvik::Containers::IVector<IBusInfo>& busses)
{
    std::string text;
    for (int i = 0; i < busses.GetCount(); ++i)
        text += std::string(busses.GetAt(i)->GetName()) + ":" + std::to_string(busses.GetAt(i)->GetFirstChannel()) +
                "+" + std::to_string(busses.GetAt(i)->GetChannelCount()) + " ";
    return text;
}

// Each bus gets the full input count as its width and is named after that count, not after its
// position: (4, 1) gives one 4-channel "bus4". The name thus tells which configuration a bus came
// from.
CIOConfiguration MakeConfigWithInputBusses(int inputs, int busses)
{
    CIOConfiguration configuration(inputs, 0, "c");
    configuration.GetInputBusInfos().GetVector().Resize(busses, true);
    for (int b = 0; b < busses; ++b)
        configuration.GetInputBusInfos().GetVector()[b] = CBusInfo(inputs, ("bus" + std::to_string(inputs)).c_str());
    return configuration;
}

} // namespace

TEST(FilterDescriptionsTest, ConfigurationChannelsAndBusses)
{
    CIOConfiguration twoIn(2, 0, "Stereo In");
    EXPECT_STREQ(twoIn.GetName(), "Stereo In");
    ASSERT_EQ(twoIn.GetInputs().GetCount(), 2);
    EXPECT_STREQ(twoIn.GetInputs().GetAt(1)->GetName(), "In");
    EXPECT_EQ(twoIn.GetOutputs().GetCount(), 0);
    EXPECT_EQ(DescribeBusses(twoIn.GetInputBusses()), "Input:0+2 ");
    EXPECT_EQ(twoIn.GetOutputBusses().GetCount(), 0);

    const CIOConfiguration none;
    EXPECT_EQ(none.GetInputBusses().GetCount() + none.GetOutputBusses().GetCount(), 0);

    const COutputInfo named[] = {COutputInfo("L"), COutputInfo("R")};
    const CIOConfiguration withNames(0, 2, "o", nullptr, named);
    EXPECT_STREQ(withNames.GetOutputs().GetAt(1)->GetName(), "R");

    // Equality and the object-info assignment look at texts only.
    CIOConfiguration fourIn(4, 4, "Stereo In");
    EXPECT_TRUE(fourIn.Equals(twoIn));
    // The qualified call picks the base class's Assign, so the name changes while the four inputs
    // stay.
    fourIn.CObjectInfo::Assign(withNames);
    EXPECT_STREQ(fourIn.GetName(), "o");
    EXPECT_EQ(fourIn.GetInputs().GetCount(), 4);

    // Full assignment and the interface copy take everything.
    fourIn = withNames;
    EXPECT_EQ(fourIn.GetInputs().GetCount(), 0);
    EXPECT_STREQ(fourIn.GetOutputs().GetAt(0)->GetName(), "L");
    // The cast selects construction from the interface instead of the class's own copy
    // constructor.
    const CIOConfiguration copied(static_cast<const IIOConfiguration&>(twoIn));
    EXPECT_EQ(DescribeBusses(copied.GetInputBusses()), "Input:0+2 ");
}

TEST(FilterDescriptionsTest, ProcessInfoMainConfiguration)
{
    const CIOConfiguration configurations[] = {CIOConfiguration(1, 2), CIOConfiguration(2, 1)};
    const CProcessInfo info(2, configurations, 0);
    EXPECT_STREQ(info.GetName(), "Main");
    // Each side takes its own maximum: inputs max(1, 2) and outputs max(2, 1) give 2/2, a pair
    // that neither configuration offers.
    EXPECT_EQ(info.GetInputs().GetCount(), 2);
    EXPECT_EQ(info.GetOutputs().GetCount(), 2);
    // Building from configurations leaves the main busses empty; UpdateBusses has to be called to
    // fill them.
    EXPECT_EQ(info.GetInputBusses().GetCount(), 0);
    EXPECT_EQ(info.GetDefaultConfigurationIndex(), 0);

    const CProcessInfo copy(static_cast<const IProcessInfo&>(info));
    EXPECT_EQ(copy.GetConfigurations().GetCount(), 2);
    EXPECT_EQ(copy.GetConfigurations().GetAt(0)->GetOutputs().GetCount(), 2);
}

TEST(FilterDescriptionsTest, UpdateBussesTakesTheWidestConfiguration)
{
    CIOConfiguration threeConfigurations[] = {MakeConfigWithInputBusses(2, 1), MakeConfigWithInputBusses(4, 1),
                                              MakeConfigWithInputBusses(4, 1)};
    // The third configuration ties with the second at one bus and 4 inputs. Its different bus name
    // shows that the earlier of two equals wins, since the result is "bus4" and not "later".
    threeConfigurations[2].GetInputBusInfos().GetVector()[0].SetName("later");
    CProcessInfo info(3, threeConfigurations, -1);
    info.UpdateBusses();
    EXPECT_EQ(DescribeBusses(info.GetInputBusses()), "bus4:0+4 ");

    // No configuration with a bus or an input: the main input busses stay.
    CProcessInfo mainBusses(2, 2);
    mainBusses.GetConfigurationList().GetVector().Resize(1, true);
    mainBusses.GetConfigurationList().GetVector()[0] = CIOConfiguration(0, 1);
    mainBusses.UpdateBusses();
    EXPECT_EQ(DescribeBusses(mainBusses.GetInputBusses()), "Input:0+2 ");
    // The sides are handled apart: the configuration's one output sets the main output bus
    // although the inputs found nothing to take.
    EXPECT_EQ(DescribeBusses(mainBusses.GetOutputBusses()), "Output:0+1 ");

    // One input without a bus beats the start pair and empties the main input busses.
    mainBusses.GetConfigurationList().GetVector()[0].GetInputInfos().GetVector().Resize(1, true);
    mainBusses.UpdateBusses();
    EXPECT_EQ(mainBusses.GetInputBusses().GetCount(), 0);
}

TEST(FilterDescriptionsTest, SymmetricProcessInfo)
{
    // Configuration i has i + 1 channels on each side, so 2 gives 1/1 and 2/2, and the main counts
    // are those of the widest.
    const CProcessInfo two = BuildSymmetricProcessInfo(2);
    ASSERT_EQ(two.GetConfigurations().GetCount(), 2);
    EXPECT_STREQ(two.GetConfigurations().GetAt(0)->GetName(), "");
    EXPECT_EQ(two.GetConfigurations().GetAt(1)->GetInputs().GetCount(), 2);
    EXPECT_EQ(DescribeBusses(two.GetConfigurations().GetAt(0)->GetOutputBusses()), "Output:0+1 ");
    EXPECT_STREQ(two.GetName(), "Main");
    EXPECT_EQ(two.GetOutputs().GetCount(), 2);
    EXPECT_EQ(two.GetDefaultConfigurationIndex(), -1);

    const CProcessInfo none = BuildSymmetricProcessInfo(0);
    EXPECT_EQ(none.GetConfigurations().GetCount(), 0);
    EXPECT_EQ(none.GetInputBusses().GetCount() + none.GetOutputBusses().GetCount(), 0);
}

TEST(FilterDescriptionsTest, ProductInfoNotifiesItsOwnEventOnChanges)
{
    CFilterProductInfo product("Maker", "Product", "1.0", "(c)", "what it does", kCategoryEffect);
    EXPECT_STREQ(product.GetShortName(), "Product");
    CNotificationCounter counter;
    product.GetChangedEvent()->AddListener(&counter);
    product.SetCategory(kCategoryEffect);
    product.SetVersion("1.0");
    // Setting a value that is already there notifies nobody.
    EXPECT_EQ(counter.count, 0);
    product.SetCategory(kCategoryInstrument);
    // A null text is stored as an empty one, and replacing "Maker" with it counts as a change.
    product.SetManufacturer(nullptr);
    EXPECT_EQ(counter.count, 2);
    EXPECT_STREQ(product.GetManufacturer(), "");

    // The copy stores the other's name as its short name, and notifies at least once.
    CFilterProductInfo copy("", "", "", "", "", kCategoryInstrument);
    CNotificationCounter copyCounter;
    copy.GetChangedEvent()->AddListener(&copyCounter);
    copy.CopyFrom(static_cast<const IConstFilterProductInfo&>(CFilterProductInfo(product)));
    EXPECT_STREQ(copy.GetName(), "Product");
    EXPECT_STREQ(copy.GetShortName(), "Product");
    // Renaming shows that the short name is held as a text of its own; if it merely fell back to
    // the name it would now read "Renamed".
    copy.SetName("Renamed");
    EXPECT_STREQ(copy.GetShortName(), "Product");
    EXPECT_STREQ(copy.GetComment(), "what it does");
    EXPECT_STREQ(copy.GetVersion(), "1.0");
    EXPECT_EQ(copyCounter.count, 4);  // copyright, short name, version, then once more

    CFilterProductInfo same(product);
    CNotificationCounter sameCounter;
    same.GetChangedEvent()->AddListener(&sameCounter);
    same.CopyFrom(static_cast<const IConstFilterProductInfo&>(product));
    // The texts already match, so what is left is the single notification that CopyFrom sends even
    // when nothing differs.
    EXPECT_EQ(sameCounter.count, 1);
}
