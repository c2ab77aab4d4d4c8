/*
 * Answers a host's fixed questions about the effect: its version as a number, its plug category
 * and whether it has a named capability. The last two are plain lookups, while the version is
 * worked out from text in integer arithmetic and then held for the process.
 */
#include "ZorvikExt/VSTPlugin/VSTEffectTables.h"

#include "Platform/Vst2/Vst2Abi.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"

#include <cstring>
#include <mutex>

namespace ZorvikExt::VSTPlugin {

namespace {

// The leading decimal integer of the piece [begin, end), saturating instead of overflowing.
long long LeadingVersionNumber(const char* begin, const char* end, int& digits)
{
    long long value = 0;
    digits = 0;
    for (const char* c = begin; c < end && *c >= '0' && *c <= '9'; ++c) {
        // From 100000000000 on, further digits are passed over without being added, so the value
        // stays below 10^12 and the caller's multiplication by 1000 fits.
        if (value < 100000000000LL)
            value = value * 10 + (*c - '0');
        ++digits;
    }
    return value;
}

long long PowerOfTen(int exponent)
{
    long long p = 1;
    for (int i = 0; i < exponent && p < 1000000000000000LL; ++i)
        p *= 10;
    return p;
}

int DecimalDigitsOf(long long v)
{
    int d = 1;
    while (v >= 10) {
        v /= 10;
        ++d;
    }
    return d;
}

} // namespace

// For "1.25.3" the result starts at 1000 with weight 100. The piece 25 has two digits, so p is 10:
// it adds 25 * 100 / 10 = 250 and leaves the weight at 100 / 10 / 10 = 1, at which 3 adds 3,
// giving 1253.
int ComputeVendorVersion(const char* versionText)
{
    if (versionText == nullptr)
        return 0;
    const char* end = versionText + std::strlen(versionText);
    const char* pieceEnd = std::strchr(versionText, '.');
    if (pieceEnd == nullptr)
        pieceEnd = end;
    int digits = 0;
    long long result = LeadingVersionNumber(versionText, pieceEnd, digits) * 1000;
    long long weight = 100;
    // Pieces after the weight has reached 0 are ignored: "1.2.3.4.5" gives 1234.
    while (pieceEnd < end && weight > 0) {
        const char* piece = pieceEnd + 1;
        pieceEnd = std::strchr(piece, '.');
        if (pieceEnd == nullptr)
            pieceEnd = end;
        int zeros = 0;
        while (piece + zeros < pieceEnd && piece[zeros] == '0')
            ++zeros;
        const long long v = LeadingVersionNumber(piece, pieceEnd, digits);
        const long long p = PowerOfTen(DecimalDigitsOf(v) + zeros - 1);
        result += (v * weight) / p;
        weight = (weight / 10) / p;
    }
    // A major number of 2147484 or more leaves the int range once multiplied by 1000, and is held
    // at the maximum.
    if (result > 0x7fffffffLL)
        return 0x7fffffff;
    return static_cast<int>(result);
}

int GetProcessVendorVersion(const char* versionText)
{
    static std::once_flag computed;
    static int version = 0;
    // Threads arriving during the first computation wait here, so the plain static is read only
    // after it was written.
    std::call_once(computed, [versionText] { version = ComputeVendorVersion(versionText); });
    return version;
}

int PlugCategoryOfProduct(int productCategory)
{
    namespace DSP = Zorvik::Audio::DSP;
    namespace Vst2 = Platform::Vst2;
    switch (productCategory) {
    case DSP::kCategoryEffect:
    case DSP::kCategoryFilter:
    case DSP::kCategoryDistortion:
    case DSP::kCategoryModulation: return Vst2::kPlugCategEffect;
    case DSP::kCategoryInstrument: return Vst2::kPlugCategSynth;
    case DSP::kCategoryAnalysis: return Vst2::kPlugCategAnalysis;
    case DSP::kCategoryDynamics:
    case DSP::kCategoryEQ: return Vst2::kPlugCategMastering;
    case DSP::kCategoryDelay:
    case DSP::kCategoryReverb: return Vst2::kPlugCategRoomFx;
    case DSP::kCategoryGenerator: return Vst2::kPlugCategGenerator;
    default: return Vst2::kPlugCategUnknown;
    }
}

int CanDoOfEffect(const char* text)
{
    static const char* const capabilities[] = {"sizeWindow", "conformsToWindowRules", "sendVstEvents",
        "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo", "bypass"};
    if (text == nullptr)
        return 0;
    // The match is exact, case included: "Bypass" answers 0.
    for (const char* capability : capabilities)
        if (std::strcmp(text, capability) == 0)
            return 1;
    return 0;
}

} // namespace ZorvikExt::VSTPlugin
