// MIDI in and out of the plug-in internals: control changes drive input parameters inside an
// edit gesture that ends a while after the last one, output parameters are sent as control
// changes, and program changes (with bank select) wait for the message loop to select a preset.
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/MIDI/MIDIEventUtils.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"

#include <algorithm>

namespace Zorvik::Audio::Plugin {

namespace MIDIUtils = MIDI::MIDIEventUtils;

bool CAudioPluginInternalsBase::HandleMIDIEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& lastCC)
{
    const int type = MIDIUtils::GetMessageType(event);
    const int channel = MIDIUtils::GetChannel(event);
    const int programChannel = m_defaultSettings->GetProgramChangeChannel();
    if (programChannel != -1 && (programChannel == 0 || programChannel == channel)) {
        if (type == MIDIUtils::kControlChange) {
            // Any controller on that channel cancels a program change still waiting.
            m_programChangePending.exchange(0);
            const int number = MIDIUtils::GetData1(event);
            if (number == 0 || number == 32) {
                (number == 0 ? m_bankSelectHigh : m_bankSelectLow) = MIDIUtils::GetData2(event);
                m_bankSelectPending.exchange(1);
            }
        } else if (type == MIDIUtils::kProgramChange) {
            m_program = MIDIUtils::GetData1(event);
            int pending = 1;
            if (m_bankSelectPending.compare_exchange_strong(pending, 0)) {
                if (m_bankSelectHigh != -1 && m_bankSelectLow != -1)
                    m_programBank = m_bankSelectHigh * 128 + m_bankSelectLow;
                else if (m_bankSelectHigh != -1)
                    m_programBank = m_bankSelectHigh;
                else if (m_bankSelectLow != -1)
                    m_programBank = m_bankSelectLow;
                m_bankSelectHigh = -1;
                m_bankSelectLow = -1;
            }
            m_programChangePending.exchange(1);
            m_programChangeRaised.Raise();
        }
    }

    if (m_hostInputs == nullptr)
        return false;
    if (type != MIDIUtils::kControlChange)
        return false;
    const int number = MIDIUtils::GetData1(event);
    const int value = MIDIUtils::GetData2(event);
    lastCC.SetChannel(channel);
    lastCC.SetNumber(number);
    lastCC.SetValue(value);
    const Containers::IVector<IMIDICCSetting>& settings = m_midiController.GetInputCCSettings();
    const int count = std::min({settings.GetCount(), m_hostInputs->GetCount(), static_cast<int>(m_midiEditCountdowns.size())});
    for (int i = 0; i < count; ++i) {
        const IMIDICCSetting* setting = settings.GetAt(i);
        if (!setting->IsMIDIEnabled() || setting->GetType() != 0 || setting->GetNumber() != number)
            continue;
        if (setting->GetChannel() != 0 && setting->GetChannel() != channel)
            continue;
        const double x = ApplyInputCC(i, value);
        auto* param = m_hostInputs->GetAt(i);
        param->BeginCapture();
        param->SetValue(x);
        m_midiEditCountdowns[static_cast<std::size_t>(i)].store(m_midiEditLength, std::memory_order_relaxed);
        m_midiEditRunning.Raise();
        // Should the blocks stop, the watchdog's clock ends the edit.
        AskForOutputs();
    }
    return true;
}

double CAudioPluginInternalsBase::ApplyInputCC(int index, int value)
{
    const double position = value * (1.0 / 127.0);
    return DataModel::Objects::MappedPositionToValue(*m_inputParams.GetAt(index),
                                                     *m_midiController.GetInputCCSettings().GetAt(index), position);
}

void CAudioPluginInternalsBase::AdvanceMIDIEditTimers(int samplesCount)
{
    // Taken before the look: an edit that starts meanwhile raises it again.
    if (!m_midiEditRunning.Take())
        return;
    bool running = false;
    for (std::size_t i = 0; i < m_midiEditCountdowns.size(); ++i) {
        // Lowers the value it read: an edit restarting the countdown meanwhile is lowered
        // again from its start, never overwritten, and only the pass that ends it ends the gesture.
        std::atomic<int>& countdown = m_midiEditCountdowns[i];
        int left = countdown.load(std::memory_order_relaxed);
        while (left > 0 && !countdown.compare_exchange_weak(left, left - samplesCount, std::memory_order_relaxed)) {
        }
        if (left <= 0)
            continue;
        left -= samplesCount;
        if (left < 1 && m_hostInputs != nullptr && static_cast<int>(i) < m_hostInputs->GetCount())
            m_hostInputs->GetAt(static_cast<int>(i))->EndCapture();
        running = running || left > 0;
    }
    if (running)
        m_midiEditRunning.Raise();
}

int CAudioPluginInternalsBase::OutputValueToCC(int index, double value)
{
    const double position = DataModel::Objects::ValueToMappedPosition(
        *m_outputParams->GetAt(index), *m_midiController.GetOutputCCSettings().GetAt(index), value);
    return static_cast<int>(std::min(position * 127.0, 127.0) + 0.5);
}

bool CAudioPluginInternalsBase::MakeOutputCCEvent(int index, MIDI::IMIDIEvent& event)
{
    const IMIDICCSetting* setting = m_midiController.GetOutputCCSettings().GetAt(index);
    if (setting == nullptr || !setting->IsMIDIEnabled())
        return false;
    const int value = OutputValueToCC(index, m_filter->GetOutputParamValues().GetValueAt(index));
    int& last = m_lastOutputCC[static_cast<std::size_t>(index)];
    if (value == last)
        return false;
    last = value;
    event.SetSize(3);
    event.GetData()[0] = 0xB0;
    MIDIUtils::SetChannel(event, setting->GetChannel());
    MIDIUtils::SetData1(event, setting->GetNumber());
    MIDIUtils::SetData2(event, value);
    event.SetTimeStamp(0);
    return true;
}

} // namespace Zorvik::Audio::Plugin
