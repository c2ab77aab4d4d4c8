/*
 * Answers the filter's transport questions from the host's time info, asked for on first need and
 * then kept. The getters go through one cached fetch, so answers within a block come from the same
 * host reply until the cache is forgotten. Values the host must mark as valid are read only when
 * their flag is set; otherwise the getter answers zero or false, which a caller cannot tell from a
 * real zero.
 */
#include "ZorvikExt/VSTPlugin/CVSTTransportInfo.h"

namespace ZorvikExt::VSTPlugin {

namespace Vst2 = Platform::Vst2;

namespace {

// Everything the transport offers: position in quarter notes, tempo, bar start, cycle,
// time signature, SMPTE and MIDI clock.
constexpr Vst2::VstInt32 kTransportRequestMask = 0xfe00;

} // namespace

// A null reply is remembered too, so a host without time info is not asked again for each getter.
// The pointer is kept as the host gave it, without a copy.
const Vst2::VstTimeInfo* CVSTTransportInfo::Fetch() const
{
    if (!m_fetched) {
        m_timeInfo = m_effect != nullptr ? m_effect->getTimeInfo(kTransportRequestMask) : nullptr;
        m_fetched = true;
    }
    return m_timeInfo;
}

// Every bit in flags must be set, not just one of them; otherwise the answer is null, as it is
// without time info.
const Vst2::VstTimeInfo* CVSTTransportInfo::FetchWith(int flags) const
{
    const Vst2::VstTimeInfo* info = Fetch();
    return info != nullptr && (info->flags & flags) == flags ? info : nullptr;
}

double CVSTTransportInfo::GetBPM() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstTempoValid);
    return info != nullptr ? info->tempo : 0.0;
}

int CVSTTransportInfo::GetTimeSigTop() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstTimeSigValid);
    return info != nullptr ? info->timeSigNumerator : 0;
}

int CVSTTransportInfo::GetTimeSigBottom() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstTimeSigValid);
    return info != nullptr ? info->timeSigDenominator : 0;
}

bool CVSTTransportInfo::IsPlaying() const
{
    return FetchWith(Vst2::kVstTransportPlaying) != nullptr;
}

bool CVSTTransportInfo::IsLooping() const
{
    return FetchWith(Vst2::kVstTransportCycleActive) != nullptr;
}

bool CVSTTransportInfo::IsRecording() const
{
    return FetchWith(Vst2::kVstTransportRecording) != nullptr;
}

std::int64_t CVSTTransportInfo::GetPositionInSamples() const
{
    const Vst2::VstTimeInfo* info = Fetch();
    if (info == nullptr)
        return 0;
    // Halves round away from zero.
    const double position = info->samplePos;
    // The cast cuts toward zero, so the half is added away from zero first: 10.5 becomes 11 and
    // -10.5 becomes -11.
    return static_cast<std::int64_t>(position >= 0.0 ? position + 0.5 : position - 0.5);
}

double CVSTTransportInfo::GetPositionInSeconds() const
{
    const Vst2::VstTimeInfo* info = Fetch();
    // A zero sample rate would make the division below meaningless. With a rate of 44100, position
    // 22050 gives 0.5 seconds.
    if (info == nullptr || info->sampleRate == 0.0)
        return 0.0;
    return info->samplePos / info->sampleRate;
}

double CVSTTransportInfo::GetPositionInQuarterNotes() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstPpqPosValid);
    return info != nullptr ? info->ppqPos : 0.0;
}

double CVSTTransportInfo::GetCurrentMeasureDownBeat() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstBarsValid);
    return info != nullptr ? info->barStartPos : 0.0;
}

// Needs valid cycle positions, not an active cycle, so the bounds can be read while IsLooping
// answers false.
double CVSTTransportInfo::GetLoopStart() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstCyclePosValid);
    return info != nullptr ? info->cycleStartPos : 0.0;
}

double CVSTTransportInfo::GetLoopEnd() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstCyclePosValid);
    return info != nullptr ? info->cycleEndPos : 0.0;
}

int CVSTTransportInfo::FrameRateCode(int hostFrameRate)
{
    // Both film formats share the code of 24 fps. An unlisted rate gives 0, the same answer as no
    // valid SMPTE data.
    switch (hostFrameRate) {
    case Vst2::kVstSmpte24fps:
    case Vst2::kVstSmpteFilm16mm:
    case Vst2::kVstSmpteFilm35mm: return 1;
    case Vst2::kVstSmpte25fps: return 2;
    case Vst2::kVstSmpte2997fps: return 3;
    case Vst2::kVstSmpte2997dfps: return 4;
    case Vst2::kVstSmpte30fps: return 5;
    case Vst2::kVstSmpte30dfps: return 6;
    case 8: return 7;
    case 9: return 8;
    case Vst2::kVstSmpte239fps: return 9;
    case Vst2::kVstSmpte249fps: return 10;
    default: return 0;
    }
}

int CVSTTransportInfo::GetSMPTEFrameRate() const
{
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstSmpteValid);
    return info != nullptr ? FrameRateCode(info->smpteFrameRate) : 0;
}

double CVSTTransportInfo::GetSMPTEOffset() const
{
    // The host counts sub-frames of 1/80 frame.
    const Vst2::VstTimeInfo* info = FetchWith(Vst2::kVstSmpteValid);
    // 0.0125 is 1/80, so the result is in frames: an offset of 40 gives 0.5.
    return info != nullptr ? info->smpteOffset * 0.0125 : 0.0;
}

} // namespace ZorvikExt::VSTPlugin
