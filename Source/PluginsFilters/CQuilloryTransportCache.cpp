/*
 * Copies tempo, time signature and play states out of the host's transport in Update, and forwards
 * position, loop bound and SMPTE queries to that transport while it is held. The copied values
 * stay readable once DetachSource drops the source, whereas the forwarded ones then answer zero.
 * Scripts reach all of this through the handle, which Update sets as its last step.
 */
#include "PluginsFilters/CQuilloryTransportCache.h"

namespace PluginsFilters {

bool CQuilloryTransportCache::Update(const Zorvik::Audio::DSP::ITransportInfo* source)
{
    const bool hadSource = m_source != nullptr;
    // Cleared first, so that the early return for a null source leaves scripts a null handle; the
    // copied values are not reset.
    m_handle = nullptr;
    m_source = source;
    if (source == nullptr)
        return hadSource;
    // Each value is read once into a local, so that the comparison and the stored copy use the
    // same reading.
    const double bpm = source->GetBPM();
    const int top = source->GetTimeSigTop();
    const int bottom = source->GetTimeSigBottom();
    const bool playing = source->IsPlaying();
    const bool looping = source->IsLooping();
    const bool recording = source->IsRecording();
    const bool changed = !hadSource || bpm != m_bpm || top != m_timeSigTop || bottom != m_timeSigBottom ||
                         playing != m_isPlaying || looping != m_isLooping || recording != m_isRecording;
    if (changed)
    {
        m_bpm = bpm;
        m_timeSigTop = top;
        m_timeSigBottom = bottom;
        m_isPlaying = playing;
        m_isLooping = looping;
        m_isRecording = recording;
    }
    // The cache's own address, not the source's: a handle used after DetachSource still leads to a
    // living object.
    m_handle = this;
    return changed;
}

// Positions exist only while a block's transport is there.
std::int64_t CQuilloryTransportCache::GetPositionInSamples() const
{
    return m_source != nullptr ? m_source->GetPositionInSamples() : 0;
}

double CQuilloryTransportCache::GetPositionInSeconds() const
{
    return m_source != nullptr ? m_source->GetPositionInSeconds() : 0.0;
}

double CQuilloryTransportCache::GetPositionInQuarterNotes() const
{
    return m_source != nullptr ? m_source->GetPositionInQuarterNotes() : 0.0;
}

double CQuilloryTransportCache::GetCurrentMeasureDownBeat() const
{
    return m_source != nullptr ? m_source->GetCurrentMeasureDownBeat() : 0.0;
}

double CQuilloryTransportCache::GetLoopStart() const
{
    // Loop bounds are not copied as the looping flag is: after DetachSource they read 0.0 while
    // IsLooping still gives the last state.
    return m_source != nullptr ? m_source->GetLoopStart() : 0.0;
}

double CQuilloryTransportCache::GetLoopEnd() const
{
    return m_source != nullptr ? m_source->GetLoopEnd() : 0.0;
}

int CQuilloryTransportCache::GetSMPTEFrameRate() const
{
    return m_source != nullptr ? m_source->GetSMPTEFrameRate() : 0;
}

double CQuilloryTransportCache::GetSMPTEOffset() const
{
    return m_source != nullptr ? m_source->GetSMPTEOffset() : 0.0;
}

} // namespace PluginsFilters
