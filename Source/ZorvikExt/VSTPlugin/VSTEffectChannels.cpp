/*
 * Translates between the host's view of channels, given as counts, speaker arrangements and arrays
 * of buffer pointers, and the filter's configurations, busses and stream records. Speaker requests
 * settle how many channels count as connected, and such counts steer the choice of a configuration
 * and the answers about pins. For a block, the records are pointed at the host's buffers without
 * copying samples, and the input pass also reports silence. Nothing is kept here between calls but
 * the silence limit; the speaker state belongs to the caller.
 */
#include "ZorvikExt/VSTPlugin/VSTEffectChannels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZorvikExt::VSTPlugin {

namespace DSP = Zorvik::Audio::DSP;
namespace Vst2 = Platform::Vst2;

// Surpluses are compared side by side, not as a sum. With 2 inputs and 2 outputs connected, 6 in
// and 2 out (surplus 4 and 0) is kept against a later 2 in and 4 out (0 and 2), while a later 2 in
// and 2 out (0 and 0) replaces it. On a tie the earlier index stays.
int ChooseIOConfiguration(const DSP::IProcessInfo& info, int connectedInputs, int connectedOutputs)
{
    const auto& configurations = info.GetConfigurations();
    int chosen = -1;
    int keptInputSurplus = 0;
    int keptOutputSurplus = 0;
    for (int i = 0; i < configurations.GetCount(); ++i) {
        const DSP::IIOConfiguration* configuration = configurations.GetAt(i);
        if (configuration == nullptr)
            continue;
        // A side without channels is taken to match the other, so 0 in and 2 out is measured as 2
        // and 2; with both sides empty the configuration counts as stereo.
        int inputs = configuration->GetInputs().GetCount();
        int outputs = configuration->GetOutputs().GetCount();
        if (inputs == 0 && outputs == 0)
            inputs = outputs = 2;
        else if (inputs == 0)
            inputs = outputs;
        else if (outputs == 0)
            outputs = inputs;
        if (inputs < connectedInputs || outputs < connectedOutputs)
            continue;
        const int inputSurplus = inputs - connectedInputs;
        const int outputSurplus = outputs - connectedOutputs;
        // A later configuration wins only when it is no worse on either side and better on one.
        const bool better = chosen < 0 || (inputSurplus <= keptInputSurplus && outputSurplus <= keptOutputSurplus &&
                                              (inputSurplus < keptInputSurplus || outputSurplus < keptOutputSurplus));
        if (better) {
            chosen = i;
            keptInputSurplus = inputSurplus;
            keptOutputSurplus = outputSurplus;
        }
    }
    return chosen;
}

namespace {

template <class TChannel>
const char* ChannelNameAt(const Zorvik::Containers::IVector<TChannel>& channels, int index)
{
    const TChannel* channel = channels.GetAt(index);
    return channel != nullptr ? channel->GetName() : "";
}

} // namespace

bool FillPinProperties(const DSP::IIOConfiguration* current, const DSP::IProcessInfo& info, bool inputSide,
    int index, int arrangement, int connected, Vst2::VstPinProperties* pin)
{
    if (pin == nullptr || index < 0)
        return false;
    const int currentCount =
        current == nullptr ? 0 : (inputSide ? current->GetInputs().GetCount() : current->GetOutputs().GetCount());
    // A null configuration counts 0 channels, so current is not null in this branch.
    if (index < currentCount) {
        pin->flags = Vst2::kVstPinIsActive;
        Vst2::CopyHostText(pin->label, inputSide ? ChannelNameAt(current->GetInputs(), index)
                                                 : ChannelNameAt(current->GetOutputs(), index), 64);
        const auto& busses = inputSide ? current->GetInputBusses() : current->GetOutputBusses();
        // The walk stops at the first bus that starts past the pin, which relies on busses ordered
        // by first channel. For a two-channel bus starting at 2, pin 2 alone gets the stereo flag,
        // but pins 2 and 3 both get the stereo arrangement.
        for (int b = 0; b < busses.GetCount(); ++b) {
            const DSP::IBusInfo* bus = busses.GetAt(b);
            if (bus == nullptr)
                continue;
            const int first = bus->GetFirstChannel();
            const int count = bus->GetChannelCount();
            if (first > index)
                break;
            if (index == first && count == 2)
                pin->flags |= Vst2::kVstPinIsStereo;
            if (index < first + count)
                pin->arrangementType = count == 1 ? Vst2::kSpeakerArrMono
                                       : count == 2 ? Vst2::kSpeakerArrStereo
                                                    : Vst2::kSpeakerArrUserDefined;
        }
        // -1 means no speaker type is in force; another value replaces what the bus gave.
        if (arrangement != -1) {
            pin->flags |= Vst2::kVstPinUseSpeaker;
            pin->arrangementType = arrangement;
        } else if (connected > 1 && pin->arrangementType == Vst2::kSpeakerArrUserDefined) {
            pin->flags |= Vst2::kVstPinIsStereo;
        }
        return true;
    }
    const int allCount = inputSide ? info.GetInputs().GetCount() : info.GetOutputs().GetCount();
    if (index < allCount) {
        // Cleared outright, since the host's record may arrive with flags already set.
        pin->flags = 0;
        Vst2::CopyHostText(pin->label, inputSide ? ChannelNameAt(info.GetInputs(), index)
                                                 : ChannelNameAt(info.GetOutputs(), index), 64);
        return true;
    }
    return false;
}

namespace {

// A refused request still counts its channels: with 2 available, asking for 6 leaves 2 connected,
// the type at -1 and the answer false. A missing request returns before either value is touched.
bool ApplySpeakerSide(const Vst2::VstSpeakerArrangement* request, int available, int& arrangement, int& connected)
{
    if (request == nullptr)
        return false;
    arrangement = request->type;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    connected = std::clamp(request->numChannels, 0, std::max(available, 0));
    if (request->numChannels > available) {
        arrangement = -1;
        return false;
    }
    return true;
}

} // namespace

bool ApplySpeakerArrangement(CVSTSpeakerState& state, const Vst2::VstSpeakerArrangement* inputs,
    const Vst2::VstSpeakerArrangement* outputs, int numInputs, int numOutputs)
{
    // Both sides are applied before the answers are combined; called inside the &&, the outputs
    // would be skipped whenever the inputs are refused.
    const bool inputsTaken = ApplySpeakerSide(inputs, numInputs, state.inputArrangement, state.connectedInputs);
    const bool outputsTaken = ApplySpeakerSide(outputs, numOutputs, state.outputArrangement, state.connectedOutputs);
    return inputsTaken && outputsTaken;
}

namespace {

// The largest float whose magnitude is not above 1e-10: a sample is louder than 1e-10 exactly
// when its magnitude is above this.
float SilenceLimit()
{
    // The float nearest to 1e-10 may lie just above it, and one step towards zero then brings it
    // below. The check is made in double, which holds every float exactly.
    float limit = 1e-10f;
    while (static_cast<double>(limit) > 1e-10)
        limit = std::nextafter(limit, 0.0f);
    return limit;
}

const float kSilenceLimit = SilenceLimit();

// Runs of samples are tested at once: the comparisons of a run are or-ed, which vectorises (a
// running maximum would chain every sample on the one before; a run of constant length would be
// unrolled instead). The test still stops within a run of the first louder sample. A NaN is not
// louder, as with a single comparison. Out of line, so that a block of sound does not set up the
// vector constants of a scan it never makes.
[[gnu::noinline]] bool AreRunsSilent(const float* channel, int samples)
{
    constexpr int kRun = 32;
    const float limit = kSilenceLimit;
    // 70 samples make runs of 32, 32 and 6; a loud sample at index 40 ends the scan with index 64
    // onwards unread.
    for (int k = 0; k < samples; k += kRun) {
        const int end = std::min(k + kRun, samples);
        int louder = 0;
        for (int j = k; j < end; ++j)
            louder |= static_cast<int>(std::fabs(channel[j]) > limit);
        if (louder != 0)
            return false;
    }
    return true;
}

// Without samples nothing is read and the channel counts as silent.
bool IsChannelSilent(const float* channel, int samples)
{
    // Sound is rarely this quiet: its first sample usually settles the question.
    if (samples > 0 && std::fabs(channel[0]) > kSilenceLimit)
        return false;
    return AreRunsSilent(channel, samples);
}

} // namespace

bool PointInputsAndTestSilence(DSP::CAudioStream* records, int count, float* const* channels, int samples)
{
    bool silent = count > 0;
    for (int c = 0; c < count; ++c) {
        float* channel = channels != nullptr ? channels[c] : nullptr;
        records[c].SetBuffer(channel);
        records[c].SetSize(channel != nullptr ? samples : 0);
        // Skips the silence test alone: the remaining records must still be pointed at this
        // block's buffers, after sound was found too.
        if (!silent)
            continue;
        if (channel == nullptr) {
            silent = false;
            continue;
        }
        silent = IsChannelSilent(channel, samples);
    }
    return silent;
}

void PointOutputs(DSP::CAudioStream* records, int count, float* const* channels, int samples)
{
    for (int c = 0; c < count; ++c) {
        // A missing array or channel leaves the record empty, null with size 0, instead of holding
        // an earlier block's buffer.
        float* channel = channels != nullptr ? channels[c] : nullptr;
        records[c].SetBuffer(channel);
        records[c].SetSize(channel != nullptr ? samples : 0);
        // Reset for each block, so that a silent mark set earlier does not carry over.
        records[c].SetSilent(false);
    }
}

void CopyInputsToOutputs(float* const* inputs, float* const* outputs, int samples, int connectedInputs,
    int connectedOutputs)
{
    if (connectedInputs < 1 || inputs == nullptr || outputs == nullptr || samples <= 0)
        return;
    for (int i = 0; i < connectedOutputs; ++i) {
        // With 2 inputs and 4 outputs the sources are 0, 1, 1, 1.
        const float* from = inputs[std::min(i, connectedInputs - 1)];
        float* to = outputs[i];
        // Buffers processed in place need no copy, and memmove allows ranges that overlap in part.
        if (from != nullptr && to != nullptr && from != to)
            std::memmove(to, from, sizeof(float) * static_cast<std::size_t>(samples));
    }
}

} // namespace ZorvikExt::VSTPlugin
