/*
 * Turns the command line's tempo and time signature into the time information a VST2 host gives
 * its plug-in. ReadOptions fills the members, OfferTo announces the transport before the plug-in
 * opens, and MoveTo recomputes the position for a block from its first frame. The tempo doubles as
 * the switch: while it is 0, neither later step gives the plug-in a transport.
 */
#include "RenderDemo/RenderTransport.h"

#include "VSTPlugin/VstTestHost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace ZorvikRender {

namespace {

namespace Vst2 = Platform::Vst2;

constexpr double kHighestTempo = 999.0;

// The end is compared with the view's own end, not with a terminating zero, because the 6 of "6/8"
// is a slice without one. "120bpm" is refused but still leaves 120 in value.
template <class T> bool ReadWhole(std::string_view text, T& value)
{
    const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

// For the lower number, 8 & 7 is 0, so 8 passes; 6 & 5 is 4, so 6 does not. The lower bound of 1
// is needed because 0 would pass the bit test.
bool ReadTimeSignature(std::string_view text, int& top, int& bottom)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || !ReadWhole(text.substr(0, slash), top) ||
        !ReadWhole(text.substr(slash + 1), bottom))
        return false;
    // A note value is a power of two.
    return top >= 1 && top <= 99 && bottom >= 1 && bottom <= 64 && (bottom & (bottom - 1)) == 0;
}

} // namespace

bool CRenderTransport::ReadOptions(int argc, char** argv, int& first, const char* firstArgument,
                                   const std::vector<CToolOption>& own)
{
    bool timeSignature = false;
    first = 1;
    // Options come in pairs, so "--tempo 120 effect.so" ends with first at 3. A lone "-" ends the
    // options and is left as an argument.
    while (first < argc && argv[first][0] == '-' && argv[first][1] != '\0') {
        const std::string_view option = argv[first];
        const auto ownOption = std::find_if(own.begin(), own.end(),
                                            [&option](const CToolOption& known) { return option == known.name; });
        if (ownOption == own.end() && option != "--tempo" && option != "--time-signature") {
            std::string options;
            for (const CToolOption& known : own)
                options += std::string(known.name) + " " + known.value + ", ";
            std::fprintf(stderr, "%s: no such option (the options are %s--tempo BPM and --time-signature N/D, before "
                                 "%s)\n", argv[first], options.c_str(), firstArgument);
            return false;
        }
        if (first + 1 >= argc) {
            std::fprintf(stderr, "%s: its value is missing\n", argv[first]);
            return false;
        }
        const char* value = argv[first + 1];
        if (ownOption != own.end() && !ownOption->take(value))
            return false;
        // from_chars also reads "inf" and "nan"; the isfinite test refuses them.
        if (option == "--tempo" &&
            !(ReadWhole(value, m_tempo) && std::isfinite(m_tempo) && m_tempo > 0.0 && m_tempo <= kHighestTempo)) {
            std::fprintf(stderr, "--tempo %s: expected the tempo in beats per minute, a number above 0 and at most "
                                 "%.0f\n", value, kHighestTempo);
            return false;
        }
        if (option == "--time-signature") {
            if (!ReadTimeSignature(value, m_timeSigTop, m_timeSigBottom)) {
                std::fprintf(stderr, "--time-signature %s: expected N/D, N beats from 1 to 99 of the note value D, "
                                     "1, 2, 4, 8, 16, 32 or 64\n", value);
                return false;
            }
            timeSignature = true;
        }
        first += 2;
    }
    // Asked after the loop, so the two options may come in either order.
    if (timeSignature && !HasTempo()) {
        std::fprintf(stderr, "--time-signature needs --tempo: without a tempo the plug-in is given no transport\n");
        return false;
    }
    return true;
}

// With a tempo, each call appends to the host's capabilities, so one call per host is enough.
void CRenderTransport::OfferTo(ZorvikTest::CVstTestHost& host) const
{
    if (HasTempo())
        host.capabilities.emplace_back("sendVstTimeInfo");
    host.hasTimeInfo = HasTempo();
}

void CRenderTransport::MoveTo(ZorvikTest::CVstTestHost& host, int rate, std::size_t frame) const
{
    if (!HasTempo())
        return;
    Vst2::VstTimeInfo& info = host.timeInfo;
    info = Vst2::VstTimeInfo{};
    info.samplePos = static_cast<double>(frame);
    info.sampleRate = rate;
    info.tempo = m_tempo;
    // Seconds times beats per second: frame 24000 at 48000 Hz and 120 BPM is quarter note 1.0.
    info.ppqPos = static_cast<double>(frame) / rate * m_tempo / 60.0;
    // 6/8 makes bars of 6 * 4 / 8 = 3 quarters, so position 7 lies in the bar that starts at 6.
    // The 4.0 keeps a 7/8 bar at 3.5 instead of 3.
    const double quartersPerBar = m_timeSigTop * 4.0 / m_timeSigBottom;
    info.barStartPos = std::floor(info.ppqPos / quartersPerBar) * quartersPerBar;
    info.timeSigNumerator = m_timeSigTop;
    info.timeSigDenominator = m_timeSigBottom;
    // The transport is flagged as changed only at frame 0, where playing starts.
    info.flags = Vst2::kVstTransportPlaying | Vst2::kVstPpqPosValid | Vst2::kVstTempoValid | Vst2::kVstBarsValid |
                 Vst2::kVstTimeSigValid | (frame == 0 ? Vst2::kVstTransportChanged : 0);
}

} // namespace ZorvikRender
