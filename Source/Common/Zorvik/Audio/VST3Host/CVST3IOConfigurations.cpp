// The channel configurations a hosted VST 3 plug-in accepts, found by asking it.
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"

#include "Zorvik/Audio/VST3Host/VST3SpeakerArrangements.h"
#include "Zorvik/Audio/VST3Host/VST3Strings.h"

#include <algorithm>
#include <set>

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

// The layouts found so far, each once: two configurations are the same when they have the
// same buses with the same channel counts.
struct CVST3AudioProcessor::CLayouts {
    // Entry i belongs to entry i of m_busStates, so the two must grow together.
    std::vector<CLayout> list;
    std::set<std::vector<int>> seen;

    bool Add(CLayout&& layout)
    {
        // Each side puts its bus count before its channel counts: inputs of 2 and 1 channels with
        // one stereo output give 2, 2, 1, 1, 2. Without the bus counts, moving a bus from one side
        // to the other could give the same key. Names take no part.
        std::vector<int> key;
        for (const auto& side : layout.buses) {
            key.push_back(static_cast<int>(side.size()));
            for (const auto& bus : side)
                key.push_back(bus.second);
        }
        if (!seen.insert(std::move(key)).second)
            return false;
        list.push_back(std::move(layout));
        return true;
    }
};

void CVST3AudioProcessor::BuildIOConfigurations()
{
    if (m_component == nullptr || m_processor == nullptr)
        return;
    // A negative count from the plug-in is taken as no buses, since these counts size the vectors
    // below.
    m_inputBusesCount = std::max(m_component->getBusCount(Vst::kAudio, Vst::kInput), 0);
    m_outputBusesCount = std::max(m_component->getBusCount(Vst::kAudio, Vst::kOutput), 0);
    m_eventInputBusesCount = std::max(m_component->getBusCount(Vst::kEvent, Vst::kInput), 0);
    m_eventOutputBusesCount = std::max(m_component->getBusCount(Vst::kEvent, Vst::kOutput), 0);
    m_inputBuses.assign(static_cast<size_t>(m_inputBusesCount), Vst::AudioBusBuffers {});
    m_outputBuses.assign(static_cast<size_t>(m_outputBusesCount), Vst::AudioBusBuffers {});
    m_flushInputBuses = m_inputBuses;
    m_flushOutputBuses = m_outputBuses;

    // Entry 0: the plug-in's own arrangements, the default-active buses active, and as buses
    // of the configuration those up to the last default-active one of each side.
    BusStates defaults;
    int lastActive[2] = {-1, -1};
    for (int side = 0; side < 2; ++side) {
        const auto direction = side == 0 ? Vst::kInput : Vst::kOutput;
        const int count = side == 0 ? m_inputBusesCount : m_outputBusesCount;
        for (int b = 0; b < count; ++b) {
            Vst::BusInfo info {};
            const bool described = m_component->getBusInfo(Vst::kAudio, direction, b, info) == kResultOk;
            Vst::SpeakerArrangement arrangement = 0;
            // A plug-in that doesn't tell its arrangement gets one made from the bus's channel
            // count, or from 0 channels when the bus has no description either.
            if (m_processor->getBusArrangement(direction, b, arrangement) != kResultOk)
                arrangement = ChannelCountToSpeakerArrangement(described ? info.channelCount : 0);
            const bool active = described && (info.flags & Vst::BusInfo::kDefaultActive) != 0;
            if (active)
                lastActive[side] = b;
            // Inputs come first and outputs after them in one flat list, the order
            // AddIOConfigurations uses too.
            defaults.emplace_back(active, arrangement);
        }
    }
    m_busStates.assign(1, defaults);
    CLayouts layouts;
    // The last active index plus one is a bus count, so a side with no default-active bus gives 0.
    // An inactive bus before the last active one is still part of the layout.
    layouts.Add(ReadLayout(lastActive[0] + 1, lastActive[1] + 1));

    // Slots: the main input bus, the further input buses together, and the same for outputs;
    // each slot takes 1 to 8 channels in every combination.
    std::vector<int> inputSlots;
    std::vector<int> outputSlots;
    // With 3 inputs and 2 outputs, the inputs use slots 0, 1, 1 and the outputs 2, 3, which makes
    // 4 slots and 8^4 = 4096 combinations. One bus on each side needs 2 slots and 64 combinations.
    int slots = 0;
    for (int b = 0; b < m_inputBusesCount; ++b)
        inputSlots.push_back(b == 0 ? slots : slots + 1);
    slots += std::min(m_inputBusesCount, 2);
    for (int b = 0; b < m_outputBusesCount; ++b)
        outputSlots.push_back(b == 0 ? slots : slots + 1);
    slots += std::min(m_outputBusesCount, 2);
    int combinations = 1;
    for (int s = 0; s < slots; ++s)
        combinations *= 8;

    std::vector<Vst::SpeakerArrangement> inputs(static_cast<size_t>(m_inputBusesCount));
    std::vector<Vst::SpeakerArrangement> outputs(static_cast<size_t>(m_outputBusesCount));
    for (int c = 0; c < combinations; ++c) {
        // Four entries are enough, as each side adds at most two slots.
        Vst::SpeakerArrangement slot[4] = {};
        // The digits of c in base 8 are the slots' channel counts less one, lowest digit first: c
        // = 10 with two slots gives 10 % 8 + 1 = 3 channels, then 1 % 8 + 1 = 2.
        for (int s = 0, rest = c; s < slots; ++s, rest /= 8)
            slot[s] = ChannelCountToSpeakerArrangement(rest % 8 + 1);
        // The first j inputs and k outputs get their slot's arrangement and the rest get 0, for
        // plug-ins that accept only some of their buses filled. A side with buses starts at 1; a
        // side without any runs once with 0.
        for (int j = m_inputBusesCount > 0 ? 1 : 0; j <= m_inputBusesCount; ++j) {
            for (int k = m_outputBusesCount > 0 ? 1 : 0; k <= m_outputBusesCount; ++k) {
                for (int b = 0; b < m_inputBusesCount; ++b)
                    inputs[static_cast<size_t>(b)] = b < j ? slot[inputSlots[static_cast<size_t>(b)]] : 0;
                for (int b = 0; b < m_outputBusesCount; ++b)
                    outputs[static_cast<size_t>(b)] = b < k ? slot[outputSlots[static_cast<size_t>(b)]] : 0;
                // AddIOConfigurations reads the channel counts back from the plug-in, so it has to
                // run before the next arrangement is tried.
                if (m_processor->setBusArrangements(inputs.data(), m_inputBusesCount, outputs.data(),
                                                    m_outputBusesCount)
                    == kResultOk)
                    AddIOConfigurations(inputs, j, outputs, k, layouts);
            }
        }
    }

    DSP::IOConfigurations& list = m_processInfo.GetConfigurationList();
    list.GetVector().Resize(static_cast<int>(layouts.list.size()), true);
    for (size_t i = 0; i < layouts.list.size(); ++i) {
        list.GetVector()[static_cast<int>(i)] = DSP::CIOConfiguration();
        FillIOConfiguration(list.GetVector()[static_cast<int>(i)], layouts.list[i]);
    }
    // Index 0 is the plug-in's own arrangement, which was added before any of those tried.
    m_processInfo.SetDefaultConfigurationIndex(0);
    m_processInfo.UpdateChannelCounts();
    m_processInfo.UpdateBusses();
}

void CVST3AudioProcessor::AddIOConfigurations(const std::vector<Vst::SpeakerArrangement>& inputs, int j,
                                              const std::vector<Vst::SpeakerArrangement>& outputs, int k,
                                              CLayouts& layouts)
{
    // An accepted arrangement also yields its shorter forms, with only the first buses of each
    // side in use: j = 2 and k = 1 give the pairs (1, 1) and (2, 1).
    for (int i = j > 0 ? 1 : 0; i <= j; ++i) {
        for (int m = k > 0 ? 1 : 0; m <= k; ++m) {
            // A layout already known must not add bus states either, or the later indices of the
            // two lists would no longer match. The first arrangement found for a layout is the one
            // kept.
            if (!layouts.Add(ReadLayout(i, m)))
                continue;
            BusStates states;
            // Buses from i up to j are inactive but keep their arrangement, so the states repeat
            // exactly the set the plug-in accepted.
            for (int b = 0; b < m_inputBusesCount; ++b)
                states.emplace_back(b < i, b < j ? inputs[static_cast<size_t>(b)] : 0);
            for (int b = 0; b < m_outputBusesCount; ++b)
                states.emplace_back(b < m, b < k ? outputs[static_cast<size_t>(b)] : 0);
            m_busStates.push_back(std::move(states));
        }
    }
}

// The channel counts are those the plug-in reports after the last accepted arrangement.
CVST3AudioProcessor::CLayout CVST3AudioProcessor::ReadLayout(int inputBuses, int outputBuses)
{
    CLayout layout;
    for (int side = 0; side < 2; ++side) {
        const int count = side == 0 ? inputBuses : outputBuses;
        for (int b = 0; b < count; ++b) {
            Vst::BusInfo info {};
            if (m_component->getBusInfo(Vst::kAudio, side == 0 ? Vst::kInput : Vst::kOutput, b, info) != kResultOk)
                info = Vst::BusInfo {};
            layout.buses[side].emplace_back(FromString128(info.name), std::max(info.channelCount, 0));
        }
    }
    return layout;
}

void CVST3AudioProcessor::FillIOConfiguration(DSP::CIOConfiguration& configuration, const CLayout& layout)
{
    const auto fillSide = [](const std::vector<std::pair<std::string, int>>& buses, DSP::BusInfos& infos) {
        DSP::ResizeDescriptions(infos.GetVector(), static_cast<int>(buses.size()));
        // The running index of each bus's first channel: buses of 2, 1 and 2 channels start at 0,
        // 2 and 3, and the final 5 is returned as the side's channel total.
        int first = 0;
        for (size_t b = 0; b < buses.size(); ++b) {
            infos.GetVector()[static_cast<int>(b)] = DSP::CBusInfo(buses[b].second, buses[b].first.c_str(), first);
            first += buses[b].second;
        }
        return first;
    };
    // fillSide fills the bus descriptions and returns the channel total, which sizes the list of
    // channel descriptions.
    DSP::ResizeDescriptions(configuration.GetInputInfos().GetVector(),
                            fillSide(layout.buses[0], configuration.GetInputBusInfos()));
    DSP::ResizeDescriptions(configuration.GetOutputInfos().GetVector(),
                            fillSide(layout.buses[1], configuration.GetOutputBusInfos()));
}

} // namespace Zorvik::Audio::VST3Host
