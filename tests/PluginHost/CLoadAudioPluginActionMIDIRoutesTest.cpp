/*
 * Checks the MIDI sub-menus of a plug-in slot against the routing table they edit. Each test
 * chooses entries by their captions, then compares the table, written out as a short text, and the
 * ticks of a newly opened menu. A listener counts how often the table is stored, so the tests also
 * show when a choice leaves it alone. Slot 5 has a route of its own in the same table, which the
 * choices made for slot 3 must not touch.
 */
#include "NotificationCounter.h"
#include "SlotWindowFixture.h"

#include "Zorvik/Audio/MIDI/CMIDIRoutingTable.h"

#include <string>

using namespace PluginHostTests;
using Zorvik::Audio::MIDI::CMIDIRoutingTable;

namespace {

// Slot 3 with two MIDI input and two output ports and a routing table in which In A feeds
// slot 3 on all channels and In B feeds slot 5.
class CSlotMIDIRoutesTest : public CSlotWindowFixture {
protected:
    CSlotMIDIRoutesTest()
    {
        // A connection is source type, source index, destination type, destination index and
        // channel, with type 0 for a port, 1 for a slot, and channel 0 for all channels. {0, 0, 1,
        // 3, 0} is thus In A to slot 3 on all channels.
        CMIDIRoutingTable table;
        table.AddConnection({0, 0, 1, 3, 0});
        table.AddConnection({0, 1, 1, 5, 0});
        routes->SetValue(table);
        model.AddCustomProperty("routes", routes, nullptr, true);
        model.AddCustomProperty("main", main, nullptr, true);
        Make(kPorts);
        Load("Synth", 0);
        // The listener comes last, so the stores made while setting up are not counted.
        routes->GetValueChangedEvent()->AddListener(&stores);
    }
    // The counter is a member of this class and is destroyed before the base fixture, so the
    // property must let go of it first.
    ~CSlotMIDIRoutesTest() override { routes->GetValueChangedEvent()->RemoveListener(&stores); }

    // The table's routes, "source>destination:channel" with the types as "p" (port) or "s"
    // (slot).
    std::string Routes() const
    {
        // The table from the constructor reads "p0>s3:0 p1>s5:0". The property must hold a routing
        // table, since the pointer is used without a check for null.
        const auto* table =
            static_cast<const CMIDIRoutingTable*>(routes->GetValue().GetInterface(CMIDIRoutingTable::ClassGUID));
        std::string text;
        for (const auto& route : table->GetConnections())
            text += std::string(text.empty() ? "" : " ") + (route.sourceType == 0 ? "p" : "s")
                    + std::to_string(route.sourceIndex) + ">" + (route.destinationType == 0 ? "p" : "s")
                    + std::to_string(route.destinationIndex) + ":" + std::to_string(route.channel);
        return text;
    }

    // Port names are separated by semicolons, and a name's position is the port index used in the
    // routes: In B is port 1.
    static constexpr std::initializer_list<std::pair<const char*, const char*>> kPorts = {
        {"midi_routing_property_id", "routes"}, {"midi_input_ports", "In A;In B"}, {"midi_output_ports", "Out A;Out B"}};

    Zorvik::DataModel::Objects::CCaptureCustomProperty* routes = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    // A slot whose id gives no index.
    Zorvik::DataModel::Objects::CCaptureCustomProperty* main = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    CNotificationCounter stores;
};

// A port's sub-menu with the channel ticked (0: none).
std::string PortMenu(const char* port, bool routed, bool allChannels, int channel)
{
    // A star after a caption stands for its tick, and None is ticked exactly when the port is not
    // routed. For "In A", routed on channel 3, the text starts "In A*{None | All Channels | -" and
    // has its one further star after Channel 3. Channel 0 ticks no channel, because the loop
    // starts at 1.
    std::string text = std::string(port) + (routed ? "*" : "") + "{None" + (routed ? "" : "*") + " | All Channels"
                       + (allChannels ? "*" : "") + " | -";
    for (int each = 1; each <= 16; ++each)
        text += " | Channel " + std::to_string(each) + (each == channel ? "*" : "");
    return text + "}";
}

TEST_F(CSlotMIDIRoutesTest, AChannelReplacesTheAllChannelsRouteAndTheMenusTickWhatIsRouted)
{
    const std::string menu = Open();
    EXPECT_EQ(SubMenuOf(menu, "MIDI Input"), "MIDI Input*{None | All Inputs | - | " + PortMenu("In A", true, true, 0)
                                                  + " | " + PortMenu("In B", false, false, 0) + "}")
        << "In B feeds another slot only";
    EXPECT_EQ(SubMenuOf(menu, "MIDI Output"), "MIDI Output{None* | All Outputs | - | Out A | Out B}");

    // In A already feeds the slot on all channels, so the single channel takes that route's place:
    // p0>s3:0 becomes p0>s3:3, and slot 5's route stays.
    Choose({"MIDI Input", "In A", "Channel 3"});
    EXPECT_EQ(Routes(), "p0>s3:3 p1>s5:0");
    EXPECT_EQ(SubMenuOf(Open(), "In A"), PortMenu("In A", true, false, 3));
    // Chosen again, the channel's route goes.
    Choose({"MIDI Input", "In A", "Channel 3"});
    EXPECT_EQ(Routes(), "p1>s5:0");
    // Two choices make two stores. Replacing a route counts as one, although the old route goes
    // and a new one comes.
    EXPECT_EQ(stores.count, 2);
}

TEST_F(CSlotMIDIRoutesTest, AllAndNoneTouchThisSlotOnlyAndAnUnchangedTableIsNotStored)
{
    // In B now feeds slot 3 on channel 16 and still feeds slot 5, so the next choice has one route
    // to replace and one to leave.
    Choose({"MIDI Input", "In B", "Channel 16"});
    Choose({"MIDI Input", "All Inputs"});
    EXPECT_EQ(Routes(), "p0>s3:0 p1>s3:0 p1>s5:0") << "all channels replace In B's channel 16";
    EXPECT_NE(Open().find("MIDI Input*{None | All Inputs* |"), std::string::npos);
    Choose({"MIDI Input", "In A", "None"});
    EXPECT_EQ(Routes(), "p1>s3:0 p1>s5:0");
    Choose({"MIDI Input", "None"});
    EXPECT_EQ(Routes(), "p1>s5:0");
    // Four choices so far have changed the table, and each stored it once.
    EXPECT_EQ(stores.count, 4);
    Choose({"MIDI Input", "None"});
    Choose({"MIDI Output", "None"});
    EXPECT_EQ(stores.count, 4) << "nothing to remove, nothing stored";

    Choose({"MIDI Output", "All Outputs"});
    EXPECT_EQ(Routes(), "p1>s5:0 s3>p0:0 s3>p1:0");
    EXPECT_EQ(SubMenuOf(Open(), "MIDI Output"), "MIDI Output*{None | All Outputs* | - | Out A* | Out B*}");
    // An output entry works as a switch: a ticked one loses its route, and chosen again it gets
    // the route back.
    Choose({"MIDI Output", "Out A"});
    EXPECT_EQ(Routes(), "p1>s5:0 s3>p1:0");
    Choose({"MIDI Output", "Out A"});
    // Out A's route was added last but is listed before Out B's, so the expected text follows the
    // table's own order and not the order of the choices.
    EXPECT_EQ(Routes(), "p1>s5:0 s3>p0:0 s3>p1:0");
}

TEST_F(CSlotMIDIRoutesTest, ASlotWithoutIndexOrPortsHasNoMIDIMenus)
{
    // An initializer list has no index operator, hence begin(). The same ports and routing table
    // are given as before, so only the slot's property differs.
    ASSERT_TRUE(Make({kPorts.begin()[0], kPorts.begin()[1], kPorts.begin()[2], {"plugin_property_id", "main"}}));
    Load("Synth", 0);
    // Load fills the usual slot property, but this action watches another one, so the loaded value
    // is put there too.
    main->SetValue(*value);
    std::string menu = Open();
    EXPECT_NE(menu.find("Rename..."), std::string::npos) << "a running plug-in";
    EXPECT_EQ(menu.find("MIDI"), std::string::npos) << "slot index -1";

    // Each set-up from here leaves out one thing: first the routing table, then the input ports.
    // The last one shows that the two directions are offered independently.
    ASSERT_TRUE(Make({{"midi_input_ports", "In A"}}));
    Load("Synth", 0);
    EXPECT_EQ(Open().find("MIDI"), std::string::npos) << "no routing table";
    ASSERT_TRUE(Make({{"midi_routing_property_id", "routes"}, {"midi_output_ports", "Out A"}}));
    Load("Synth", 0);
    menu = Open();
    EXPECT_EQ(menu.find("MIDI Input"), std::string::npos) << "no input ports";
    EXPECT_NE(menu.find("MIDI Output"), std::string::npos);
}

} // namespace
