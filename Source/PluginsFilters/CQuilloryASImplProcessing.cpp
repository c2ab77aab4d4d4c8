/*
 * Passes audio through the script, either one frame at a time or a block at a time, and lets a
 * running call be stopped. Both ways copy the host's input into script arrays, execute the entry
 * point and copy the arrays back to the host's buffers. BeginSampleProcessing belongs before the
 * frames of a block, as it resets the state ProcessSample carries from frame to frame. The script
 * may resize its arrays in any call, so sizes are read again afterwards.
 */
#include "PluginsFilters/CQuilloryASImpl.h"

#include "PluginsFilters/QuilloryScriptBlocks.h"
#include "Zorvik/Audio/DSP/IAudioStream.h"

#include <angelscript/scriptarray.h>

#include <algorithm>
#include <cstring>

using namespace AngelScript;
using Zorvik::Audio::DSP::FilterProcessData;

namespace PluginsFilters {

namespace {

// The array itself must not be null; an empty one gives null because it has no element 0. The
// pointer is good only until the next resize, which may move the elements.
double* DoublesOf(CScriptArray* array)
{
    return array->GetSize() > 0 ? static_cast<double*>(array->At(0)) : nullptr;
}

} // namespace

void CQuilloryFilter::CASImpl::AbortCall()
{
    // The flag goes up before the context is told to stop, so it is already set when the stopped
    // call returns.
    m_callAborted = true;
    m_engine.StopLibraryCalls();
    if (AngelScript::asIScriptContext* context = m_abortableContext.load())
        context->Abort();
}

// The contexts the abort stopped are prepared afresh by their next call, which clears it.
void CQuilloryFilter::CASImpl::ForgetAbort()
{
    m_callAborted = false;
    m_engine.ResumeLibraryCalls();
}

bool CQuilloryFilter::CASImpl::BeginSampleProcessing()
{
    // Lets the first failure of the new block be logged again.
    m_sampleFailed = false;
    const asUINT count = m_ioSample != nullptr ? m_ioSample->GetSize() : 0;
    // Starts the block from silence. The array is not cleared between frames, so an element
    // without a host input keeps what the script last left there.
    for (asUINT i = 0; i < count; ++i)
        *static_cast<double*>(m_ioSample->At(i)) = 0.0;
    return true;
}

bool CQuilloryFilter::CASImpl::ProcessSample(SampleFrame& frame)
{
    if (m_processSample == nullptr || m_ioSample == nullptr)
        return true;
    const int size = static_cast<int>(m_ioSample->GetSize());
    for (int i = 0; i < frame.inputsCount && i < size; ++i)
    {
        if (frame.inputs[i] != nullptr)
            *static_cast<double*>(m_ioSample->At(static_cast<asUINT>(i))) = frame.inputs[i][frame.inputOffsets[i]];
    }
    // A failing frame is logged once in its block and fails neither the block nor the script.
    const bool ran = m_processSample->Execute(m_sampleFailed ? nullptr : m_log);
    m_sampleFailed = m_sampleFailed || !ran;
    // The size is taken again because the script may have shrunk the array during the call; the
    // earlier value could lead past its end.
    const int written = std::min(frame.outputsCount, static_cast<int>(m_ioSample->GetSize()));
    for (int j = 0; j < written; ++j)
    {
        if (frame.outputs[j] != nullptr)
            frame.outputs[j][frame.outputOffsets[j]] =
                FlushScriptSample(*static_cast<const double*>(m_ioSample->At(static_cast<asUINT>(j))));
    }
    return true;
}

void CQuilloryFilter::CASImpl::FillBlockParameters(const FilterProcessData& data)
{
    CScriptArray* begin = m_blockData->host.beginParamValues;
    CScriptArray* end = m_blockData->host.endParamValues;
    // Each pointer travels with its length, and a missing input array is passed as null with
    // length 0.
    FillScriptBlockParameters(m_data, data, DoublesOf(begin), static_cast<int>(begin->GetSize()), DoublesOf(end),
                              static_cast<int>(end->GetSize()),
                              m_inputParameters != nullptr ? DoublesOf(m_inputParameters) : nullptr,
                              m_inputParameters != nullptr ? static_cast<int>(m_inputParameters->GetSize()) : 0);
}

bool CQuilloryFilter::CASImpl::ProcessBlock(const FilterProcessData& data)
{
    if (m_blockData == nullptr || m_processBlock == nullptr)
        return true;
    // Whatever the script assigned to the block's handles, during this call or another one, the
    // host works on its own records only.
    m_blockData->RestoreHandles();
    const CScriptBlockData::CHostRecords& block = m_blockData->host;
    FillBlockParameters(data);
    // The clamp comes before the cast: a count of -1 would otherwise turn into 4294967295 samples.
    m_blockData->samplesToProcess = static_cast<asUINT>(std::max(data.samplesCount, 0));
    CScriptArray* channels = block.samples;
    // A script may have resized the channel list itself in an earlier call.
    channels->Resize(static_cast<asUINT>(GetIOSampleCount()));
    const int inputs = data.inputs != nullptr ? data.inputs->GetCount() : 0;
    // With two inputs and four channels, channels 2 and 3 are sized for the block but get no host
    // samples.
    for (asUINT j = 0; j < channels->GetSize(); ++j)
    {
        auto* channel = static_cast<CScriptArray*>(channels->At(j));
        channel->Resize(m_blockData->samplesToProcess);
        const Zorvik::Audio::DSP::IAudioStream* stream =
            static_cast<int>(j) < inputs ? data.inputs->GetAt(static_cast<int>(j)) : nullptr;
        // Taken only after the resize, which may have moved the samples; it is null for a block of
        // no samples.
        double* samples = DoublesOf(channel);
        if (stream == nullptr || samples == nullptr)
            continue;
        ReadScriptChannel(stream->GetConstBuffer(), stream->GetStride(), samples, data.samplesCount);
    }
    CScriptMidiQueue& midiIn = *block.inputMidiEvents;
    const int events = data.midiInput != nullptr ? data.midiInput->GetCount() : 0;
    midiIn.SetLength(static_cast<unsigned>(events));
    for (int k = 0; k < events; ++k)
    {
        CopyHostMidiEvent(*data.midiInput->GetAt(k), *midiIn.At(static_cast<unsigned>(k)));
    }
    // Lent for this call only and taken back below, so the script's block data keeps no pointer to
    // the host's transport after the block.
    m_blockData->transport = data.transport;

    const bool ran = m_processBlock->Execute(m_log);
    // A failed or aborted call writes no audio and sends no MIDI events; the caller learns of it
    // from the returned false.
    if (ran)
    {
        const int outputs = data.outputs != nullptr ? data.outputs->GetCount() : 0;
        // Read after the call, since the script may have added or removed channels.
        const int written = static_cast<int>(channels->GetSize());
        for (int j = 0; j < outputs; ++j)
        {
            Zorvik::Audio::DSP::IAudioStream* stream = data.outputs->GetAt(j);
            auto* channel = j < written ? static_cast<CScriptArray*>(channels->At(static_cast<asUINT>(j))) : nullptr;
            // A channel the script emptied or dropped leaves silence, not the host's old samples.
            const double* samples = channel != nullptr ? DoublesOf(channel) : nullptr;
            WriteScriptChannel(samples, samples != nullptr ? static_cast<int>(channel->GetSize()) : 0,
                               stream->GetBuffer(), stream->GetStride(), data.samplesCount);
            // The buffer has just been written, so a silence mark from before no longer describes
            // it.
            stream->SetSilent(false);
        }
        if (data.midiOutput != nullptr)
        {
            CScriptMidiQueue& midiOut = *block.outputMidiEvents;
            for (unsigned k = 0; k < midiOut.GetLength(); ++k)
                SendScriptMidiEvent(*midiOut.At(k), *data.midiOutput);
        }
    }
    // The script may have reassigned the handles during the call, so they are put back whether it
    // succeeded or not.
    m_blockData->RestoreHandles();
    m_blockData->transport = nullptr;
    midiIn.SetLength(0);
    // Emptying the queue here keeps this block's events from being sent again with the next block,
    // also after a failed call.
    block.outputMidiEvents->SetLength(0);
    return ran;
}

} // namespace PluginsFilters
