/*
 * Describes the host's transport to a VST 3 plug-in. FillProcessContext builds the context once
 * for a host block, and AdvanceProcessContext then moves that same context forward between
 * sub-blocks, relying on the sample rate, tempo, meter and state flags filled in before.
 */
#include "Zorvik/Audio/VST3Host/VST3ProcessContext.h"

#include "Platform/System/Clock.h"
#include "Zorvik/Audio/DSP/ITransportInfo.h"

#include <cmath>
#include <cstdint>

using Steinberg::Vst::ProcessContext;

namespace Zorvik::Audio::VST3Host {

namespace {

Steinberg::int64 GetSystemNanoseconds()
{
    std::int64_t counter = 0;
    std::int64_t frequency = 0;
    if (!Platform::QueryPerformanceCounter(&counter) || !Platform::QueryPerformanceFrequency(&frequency)
        || frequency <= 0)
        return 0;
    // Worked in floating point, since ticks times 1e9 could overflow 64 bits. With 10,000,000
    // ticks a second, 5 ticks give 500 ns.
    return static_cast<Steinberg::int64>(static_cast<double>(counter) * 1000.0 / static_cast<double>(frequency)
                                         * 1000000.0);
}

} // namespace

void FillProcessContext(ProcessContext& context, const DSP::ITransportInfo* transport, double sampleRate)
{
    // Starts from an empty context, so that flags and loop points of an earlier block do not
    // linger.
    context = ProcessContext {};
    context.sampleRate = sampleRate;
    if (transport != nullptr) {
        context.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid
                        | ProcessContext::kProjectTimeMusicValid | ProcessContext::kBarPositionValid;
        context.projectTimeSamples = transport->GetPositionInSamples();
        context.tempo = transport->GetBPM();
        context.timeSigNumerator = transport->GetTimeSigTop();
        context.timeSigDenominator = transport->GetTimeSigBottom();
        context.projectTimeMusic = transport->GetPositionInQuarterNotes();
        context.barPositionMusic = transport->GetCurrentMeasureDownBeat();
        if (transport->IsPlaying())
            context.state |= ProcessContext::kPlaying;
        if (transport->IsRecording())
            context.state |= ProcessContext::kRecording;
        if (transport->IsLooping()) {
            context.cycleStartMusic = transport->GetLoopStart();
            context.cycleEndMusic = transport->GetLoopEnd();
            context.state |= ProcessContext::kCycleActive | ProcessContext::kCycleValid;
        }
    }
    context.systemTime = GetSystemNanoseconds();
    context.state |= ProcessContext::kSystemTimeValid;
}

void AdvanceProcessContext(ProcessContext& context, int n)
{
    if (n <= 0)
        return;
    // With the transport standing still the musical position stays, and only the system time below
    // moves on.
    const bool moving = (context.state & (ProcessContext::kPlaying | ProcessContext::kRecording)) != 0;
    if (moving) {
        context.projectTimeSamples += n;
        if (context.sampleRate > 1.0) {
            // In 4/4 at 120 BPM and 48000 Hz, 24000 samples are half a second and so one quarter
            // note.
            double quarters = n / context.sampleRate * context.tempo / 60.0;
            if (context.timeSigDenominator != 0)
                quarters *= 4.0 / context.timeSigDenominator;
            context.projectTimeMusic += quarters;
            // The bar's length in quarter notes: 6/8 gives 3. A zero denominator must not be
            // divided by, so the numerator alone is taken.
            const double bar = context.timeSigDenominator != 0
                                   ? context.timeSigNumerator * 4.0 / context.timeSigDenominator
                                   : static_cast<double>(context.timeSigNumerator);
            // Whole bars while the next bar start is not past the position, counted at once.
            if (bar > 0.0 && std::isfinite(context.projectTimeMusic) && std::isfinite(context.barPositionMusic)) {
                // With bars of 4 quarters, a bar start at 0 and a position of 9, floor(2.25) moves
                // the start by two bars to 8. A position before the bar start gives a negative
                // count and moves nothing.
                const double bars = std::floor((context.projectTimeMusic - context.barPositionMusic) / bar);
                if (bars > 0.0)
                    context.barPositionMusic += bars * bar;
            }
        }
    }
    if (context.sampleRate > 1.0)
        context.systemTime += static_cast<Steinberg::int64>(n / context.sampleRate * 1e9);
}

} // namespace Zorvik::Audio::VST3Host
