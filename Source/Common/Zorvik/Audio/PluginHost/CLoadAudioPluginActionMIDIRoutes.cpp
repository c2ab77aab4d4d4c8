/*
 * Edits the MIDI routes between the enclosing plug-in's ports and this slot, and builds the menus
 * that do so. Every edit takes a copy of the routing table, changes it, and stores it only when
 * something changed. The menus are built from one such copy, which sets their marks and decides
 * whether an entry adds or removes. A chosen entry then reads the table afresh through its
 * command.
 */
#include "Zorvik/Audio/MIDI/CMIDIRoutingTable.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/SlotMenuEntries.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/GUI/CMenu.h"

#include <cstdio>
#include <utility>

namespace Zorvik::Audio::PluginHost {

namespace {

using Connection = MIDI::CMIDIRoutingTable::MIDIConnection;

// The ends of a route: a port of the enclosing plug-in, a hosted plug-in's slot.
constexpr int kPort = 0;
constexpr int kSlot = 1;
// Routes number the channels from 1 to 16, and 0 is the route of the "All Channels" entry. The
// value -1 is used only in searches.
constexpr int kChannels = 16;

using CInputCommand = Core::TArgCommand<CLoadAudioPluginAction, CLoadAudioPluginAction::MIDIInSpec>;
using COutputCommand = Core::TArgCommand<CLoadAudioPluginAction, int>;

// The ports [first, end) that a port index means: -1 is every one of the count.
std::pair<int, int> PortsOf(int port, std::size_t count)
{
    // With 3 ports, -1 gives [0, 3) and 2 gives [2, 3). With no ports, -1 gives an empty range and
    // callers add nothing.
    return port == -1 ? std::pair{0, static_cast<int>(count)} : std::pair{port, port + 1};
}

// Whether a route of the table matches: -1 for any port, channel -1 for any channel.
bool HasInputRoute(const MIDI::CMIDIRoutingTable& routes, int slot, int port, int channel)
{
    // A channel of 0 is no wildcard here: it matches only a route stored with 0, while -1 matches
    // whatever channel the route has.
    for (const Connection& route : routes.GetConnections())
        if (route.sourceType == kPort && route.destinationType == kSlot && route.destinationIndex == slot
            && (port == -1 || route.sourceIndex == port) && (channel == -1 || route.channel == channel))
            return true;
    return false;
}

bool HasOutputRoute(const MIDI::CMIDIRoutingTable& routes, int slot, int port)
{
    for (const Connection& route : routes.GetConnections())
        if (route.sourceType == kSlot && route.sourceIndex == slot && route.destinationType == kPort
            && (port == -1 || route.destinationIndex == port))
            return true;
    return false;
}

} // namespace

// Returns a table of its own, so edits reach the property only through StoreRoutes. A missing
// property, or a value that is no routing table, gives an empty one.
MIDI::CMIDIRoutingTable CLoadAudioPluginAction::CopyRoutes() const
{
    if (m_midiRouting != nullptr)
        if (const auto* table = static_cast<const MIDI::CMIDIRoutingTable*>(
                m_midiRouting->GetValue().GetInterface(MIDI::CMIDIRoutingTable::ClassGUID)))
            return *table;
    return MIDI::CMIDIRoutingTable();
}

// The result is true so that callers can chain it after their test for a change. They also check
// m_midiRouting, which is used here unchecked.
bool CLoadAudioPluginAction::StoreRoutes(const MIDI::CMIDIRoutingTable& routes)
{
    m_midiRouting->BeginCapture();
    m_midiRouting->SetValue(routes);
    m_midiRouting->EndCapture();
    return true;
}

bool CLoadAudioPluginAction::AddInputRoute(MIDIInSpec spec)
{
    // A slot index of -1 means there is no slot to route to, and nothing is edited.
    if (m_midiRouting == nullptr || m_slotIndex == -1)
        return false;
    MIDI::CMIDIRoutingTable routes = CopyRoutes();
    const auto [first, end] = PortsOf(spec.port, m_settings.midiInputPorts.size());
    bool changed = false;
    // The "|=" calls AddConnection for each port even after one has changed the table; an "||"
    // would stop at the first.
    for (int port = first; port < end; ++port)
        changed |= routes.AddConnection(Connection(kPort, port, kSlot, m_slotIndex, spec.channel));
    return changed && StoreRoutes(routes);
}

bool CLoadAudioPluginAction::RemoveInputRoutes(MIDIInSpec spec)
{
    if (m_midiRouting == nullptr || m_slotIndex == -1)
        return false;
    MIDI::CMIDIRoutingTable routes = CopyRoutes();
    // The port is not spread out as it is when adding: -1 goes to RemoveConnections as it is, in
    // one call. The table is stored only if that call reports a removal.
    return routes.RemoveConnections(Connection(kPort, spec.port, kSlot, m_slotIndex, spec.channel))
           && StoreRoutes(routes);
}

bool CLoadAudioPluginAction::AddOutputRoute(int port)
{
    if (m_midiRouting == nullptr || m_slotIndex == -1)
        return false;
    MIDI::CMIDIRoutingTable routes = CopyRoutes();
    const auto [first, end] = PortsOf(port, m_settings.midiOutputPorts.size());
    bool changed = false;
    // Output routes are made with channel 0, since the output menu offers no choice of channel.
    for (int each = first; each < end; ++each)
        changed |= routes.AddConnection(Connection(kSlot, m_slotIndex, kPort, each, 0));
    return changed && StoreRoutes(routes);
}

bool CLoadAudioPluginAction::RemoveOutputRoutes(int port)
{
    if (m_midiRouting == nullptr || m_slotIndex == -1)
        return false;
    MIDI::CMIDIRoutingTable routes = CopyRoutes();
    return routes.RemoveConnections(Connection(kSlot, m_slotIndex, kPort, port, 0)) && StoreRoutes(routes);
}

void CLoadAudioPluginAction::AddMIDIMenus(GUI::IMenu& menu)
{
    if (m_midiRouting == nullptr || m_slotIndex == -1)
        return;
    // Both menus share this copy, so their marks show the same state of the table.
    const MIDI::CMIDIRoutingTable routes = CopyRoutes();
    if (!m_settings.midiInputPorts.empty())
        AddMIDIInputMenu(menu, routes);
    if (!m_settings.midiOutputPorts.empty())
        AddMIDIOutputMenu(menu, routes);
}

void CLoadAudioPluginAction::AddMIDIInputMenu(GUI::IMenu& menu, const MIDI::CMIDIRoutingTable& routes)
{
    // The command keeps this object, the method and the ports and channel to use, so the action
    // must live as long as the menu can run it.
    auto input = [this](MIDIInSpec spec, bool add) -> Core::ICommand* {
        return new Core::TArgCommandWrapper<CInputCommand>(
            this, add ? &CLoadAudioPluginAction::AddInputRoute : &CLoadAudioPluginAction::RemoveInputRoutes, spec);
    };
    const int ports = static_cast<int>(m_settings.midiInputPorts.size());
    // With two ports and one routed, anyRouted is true and allRouted false, so neither "None" nor
    // "All Inputs" is marked. AddMIDIMenus skips an empty port list, so allRouted cannot stay true
    // for want of ports.
    bool anyRouted = false;
    bool allRouted = true;
    for (int port = 0; port < ports; ++port) {
        const bool routed = HasInputRoute(routes, m_slotIndex, port, -1);
        anyRouted |= routed;
        allRouted &= routed;
    }
    auto* inputMenu = new GUI::CMenu("MIDI Input");
    AddMenuCommand(*inputMenu, "None", input({-1, 0}, false), true, !anyRouted);
    // The mark counts a port as routed on whichever channel, but choosing the entry adds a route
    // with channel 0 for every port.
    AddMenuCommand(*inputMenu, "All Inputs", input({-1, 0}, true), true, allRouted);
    inputMenu->AddSeparator();
    for (int port = 0; port < ports; ++port) {
        const bool routed = HasInputRoute(routes, m_slotIndex, port, -1);
        auto* portMenu = new GUI::CMenu(m_settings.midiInputPorts[static_cast<std::size_t>(port)].GetString());
        AddMenuCommand(*portMenu, "None", input({port, 0}, false), true, !routed);
        // Marked only by a route stored with channel 0; routes on single channels mark their own
        // entries below.
        AddMenuCommand(*portMenu, "All Channels", input({port, 0}, true), true,
                       HasInputRoute(routes, m_slotIndex, port, 0));
        portMenu->AddSeparator();
        for (int channel = 1; channel <= kChannels; ++channel) {
            char label[32];
            std::snprintf(label, sizeof label, "Channel %d", channel);
            // The entry takes away a route that is there, else makes it.
            const bool exists = HasInputRoute(routes, m_slotIndex, port, channel);
            AddMenuCommand(*portMenu, label, input({port, channel}, !exists), true, exists);
        }
        AddOwnedSubMenu(*inputMenu, portMenu, true, routed);
    }
    AddOwnedSubMenu(menu, inputMenu, true, anyRouted);
}

void CLoadAudioPluginAction::AddMIDIOutputMenu(GUI::IMenu& menu, const MIDI::CMIDIRoutingTable& routes)
{
    // As in the input menu, the direction is fixed when the entry is built; a port of -1 stands
    // for all outputs.
    auto output = [this](int port, bool add) -> Core::ICommand* {
        return new Core::TArgCommandWrapper<COutputCommand>(
            this, add ? &CLoadAudioPluginAction::AddOutputRoute : &CLoadAudioPluginAction::RemoveOutputRoutes, port);
    };
    const int ports = static_cast<int>(m_settings.midiOutputPorts.size());
    bool anyRouted = false;
    bool allRouted = true;
    for (int port = 0; port < ports; ++port) {
        const bool routed = HasOutputRoute(routes, m_slotIndex, port);
        anyRouted |= routed;
        allRouted &= routed;
    }
    auto* outputMenu = new GUI::CMenu("MIDI Output");
    AddMenuCommand(*outputMenu, "None", output(-1, false), true, !anyRouted);
    AddMenuCommand(*outputMenu, "All Outputs", output(-1, true), true, allRouted);
    outputMenu->AddSeparator();
    // Outputs have no channels to choose, so each port is one entry that switches its route: it
    // removes a route that was there when the menu was built, else adds one.
    for (int port = 0; port < ports; ++port) {
        const bool routed = HasOutputRoute(routes, m_slotIndex, port);
        AddMenuCommand(*outputMenu, m_settings.midiOutputPorts[static_cast<std::size_t>(port)].GetString(),
                       output(port, !routed), true, routed);
    }
    AddOwnedSubMenu(menu, outputMenu, true, anyRouted);
}

} // namespace Zorvik::Audio::PluginHost
