// The channel configurations a hosted VST 3 plug-in accepts, found by asking it.
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"

#include "Zorvik/Audio/VST3Host/VST3SpeakerArrangements.h"
#include "Zorvik/Audio/VST3Host/VST3Strings.h"

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

namespace {

// The channel counts bus by bus, for telling configurations apart.
bool SameLayout(const DSP::IIOConfiguration& a, const DSP::IIOConfiguration& b)
{
    const auto sameBuses = [](const Containers::IVector<DSP::IBusInfo>& x, const Containers::IVector<DSP::IBusInfo>& y) {
        if (x.GetCount() != y.GetCount())
            return false;
        for (int i = 0; i < x.GetCount(); ++i) {
            if (x.GetAt(i)->GetChannelCount() != y.GetAt(i)->GetChannelCount())
                return false;
        }
        return true;
    };
    return a.GetInputs().GetCount() == b.GetInputs().GetCount()
           && a.GetOutputs().GetCount() == b.GetOutputs().GetCount() && sameBuses(a.GetInputBusses(), b.GetInputBusses())
           && sameBuses(a.GetOutputBusses(), b.GetOutputBusses());
}

} // namespace

void CVST3AudioProcessor::BuildIOConfigurations()
{
    if (m_component == nullptr || m_processor == nullptr)
        return;
    m_inputBusesCount = std::max(m_component->getBusCount(Vst::kAudio, Vst::kInput), 0);
    m_outputBusesCount = std::max(m_component->getBusCount(Vst::kAudio, Vst::kOutput), 0);
    m_eventInputBusesCount = std::max(m_component->getBusCount(Vst::kEvent, Vst::kInput), 0);
    m_eventOutputBusesCount = std::max(m_component->getBusCount(Vst::kEvent, Vst::kOutput), 0);
    m_inputBuses.assign(static_cast<size_t>(m_inputBusesCount), Vst::AudioBusBuffers {});
    m_outputBuses.assign(static_cast<size_t>(m_outputBusesCount), Vst::AudioBusBuffers {});
    m_flushInputBuses = m_inputBuses;
    m_flushOutputBuses = m_outputBuses;

    // Entry 0: the plug-in's own arrangements, the default-active buses active.
    BusStates defaults;
    int lastActive[2] = {-1, -1};
    for (int side = 0; side < 2; ++side) {
        const auto direction = side == 0 ? Vst::kInput : Vst::kOutput;
        const int count = side == 0 ? m_inputBusesCount : m_outputBusesCount;
        for (int b = 0; b < count; ++b) {
            Vst::BusInfo info {};
            const bool described = m_component->getBusInfo(Vst::kAudio, direction, b, info) == kResultOk;
            Vst::SpeakerArrangement arrangement = 0;
            if (m_processor->getBusArrangement(direction, b, arrangement) != kResultOk)
                arrangement = ChannelCountToSpeakerArrangement(described ? info.channelCount : 0);
            const bool active = described && (info.flags & Vst::BusInfo::kDefaultActive) != 0;
            if (active)
                lastActive[side] = b;
            defaults.emplace_back(active, arrangement);
        }
    }
    m_busStates.assign(1, defaults);
    DSP::IOConfigurations& list = m_processInfo.GetConfigurationList();
    list.GetVector().Resize(1, true);
    list.GetVector()[0] = DSP::CIOConfiguration();
    FillIOConfiguration(list.GetVector()[0], lastActive[0] + 1, lastActive[1] + 1);

    // Slots: the main input bus, the further input buses together, and the same for outputs;
    // each slot takes 1 to 8 channels in every combination.
    std::vector<int> inputSlots;
    std::vector<int> outputSlots;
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
        Vst::SpeakerArrangement slot[4] = {};
        for (int s = 0, rest = c; s < slots; ++s, rest /= 8)
            slot[s] = ChannelCountToSpeakerArrangement(rest % 8 + 1);
        for (int j = m_inputBusesCount > 0 ? 1 : 0; j <= m_inputBusesCount; ++j) {
            for (int k = m_outputBusesCount > 0 ? 1 : 0; k <= m_outputBusesCount; ++k) {
                for (int b = 0; b < m_inputBusesCount; ++b)
                    inputs[static_cast<size_t>(b)] = b < j ? slot[inputSlots[static_cast<size_t>(b)]] : 0;
                for (int b = 0; b < m_outputBusesCount; ++b)
                    outputs[static_cast<size_t>(b)] = b < k ? slot[outputSlots[static_cast<size_t>(b)]] : 0;
                if (m_processor->setBusArrangements(inputs.data(), m_inputBusesCount, outputs.data(),
                                                    m_outputBusesCount)
                    == kResultOk)
                    AddIOConfigurations(inputs, j, outputs, k);
            }
        }
    }
    m_processInfo.SetDefaultConfigurationIndex(0);
    m_processInfo.UpdateChannelCounts();
    m_processInfo.UpdateBusses();
}

void CVST3AudioProcessor::AddIOConfigurations(const std::vector<Vst::SpeakerArrangement>& inputs, int j,
                                              const std::vector<Vst::SpeakerArrangement>& outputs, int k)
{
    DSP::IOConfigurations& list = m_processInfo.GetConfigurationList();
    for (int i = j > 0 ? 1 : 0; i <= j; ++i) {
        for (int m = k > 0 ? 1 : 0; m <= k; ++m) {
            DSP::CIOConfiguration configuration;
            FillIOConfiguration(configuration, i, m);
            bool listed = false;
            for (int n = 0; n < list.GetCount() && !listed; ++n)
                listed = SameLayout(*list.GetAt(n), configuration);
            if (listed)
                continue;
            const int count = list.GetCount();
            list.GetVector().Resize(count + 1, false);
            list.GetVector()[count] = configuration;
            BusStates states;
            for (int b = 0; b < m_inputBusesCount; ++b)
                states.emplace_back(b < i, b < j ? inputs[static_cast<size_t>(b)] : 0);
            for (int b = 0; b < m_outputBusesCount; ++b)
                states.emplace_back(b < m, b < k ? outputs[static_cast<size_t>(b)] : 0);
            m_busStates.push_back(std::move(states));
        }
    }
}

void CVST3AudioProcessor::FillIOConfiguration(DSP::CIOConfiguration& configuration, int inputBuses, int outputBuses)
{
    const auto fillSide = [&](Vst::BusDirection direction, int count, DSP::BusInfos& buses) {
        DSP::ResizeDescriptions(buses.GetVector(), count);
        int first = 0;
        for (int b = 0; b < count; ++b) {
            Vst::BusInfo info {};
            if (m_component->getBusInfo(Vst::kAudio, direction, b, info) != kResultOk)
                info = Vst::BusInfo {};
            const int channels = std::max(info.channelCount, 0);
            buses.GetVector()[b] = DSP::CBusInfo(channels, FromString128(info.name).c_str(), first);
            first += channels;
        }
        return first;
    };
    DSP::ResizeDescriptions(configuration.GetInputInfos().GetVector(),
                            fillSide(Vst::kInput, inputBuses, configuration.GetInputBusInfos()));
    DSP::ResizeDescriptions(configuration.GetOutputInfos().GetVector(),
                            fillSide(Vst::kOutput, outputBuses, configuration.GetOutputBusInfos()));
}

} // namespace Zorvik::Audio::VST3Host
