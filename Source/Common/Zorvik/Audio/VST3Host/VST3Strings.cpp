/*
 * Converts text between the fixed UTF-16 arrays of VST 3 and UTF-8. Both ways bound their writing
 * by the array's size, not by the text's length.
 */
#include "Zorvik/Audio/VST3Host/VST3Strings.h"

#include "Zorvik/CoreUtilities/CCodePageConverter.h"
#include "Zorvik/SkinEngine/CXMLNamedAttributes.h"

namespace Zorvik::Audio::VST3Host {

std::string FromString128(const Steinberg::Vst::String128 text)
{
    constexpr int units = 128;
    // One unit longer than the source, so that a full String128 still gets its terminating zero.
    XMLCh bounded[units + 1];
    int n = 0;
    while (n < units && text[n] != 0) {
        bounded[n] = static_cast<XMLCh>(text[n]);
        ++n;
    }
    bounded[n] = 0;
    std::string output;
    AppEngine::TranscodeXMLText(bounded, output);
    return output;
}

void ToString128(const char* text, Steinberg::Vst::String128 output)
{
    constexpr int last = 127;
    int n = 0;
    CoreUtilities::CCodePageConverter converter;
    // A null result skips the loop and leaves an empty string.
    const wchar_t* wide = converter.ToWide(CoreUtilities::CCodePageConverter::kUtf8CodePage, text);
    for (; wide != nullptr && *wide != 0; ++wide) {
        const auto code = static_cast<char32_t>(*wide);
        if (code < 0x10000) {
            if (n + 1 > last)
                break;
            output[n++] = static_cast<Steinberg::Vst::TChar>(code);
        } else {
            if (n + 2 > last)
                break;
            // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
            const char32_t v = code - 0x10000;
            output[n++] = static_cast<Steinberg::Vst::TChar>(0xD800 + (v >> 10));
            output[n++] = static_cast<Steinberg::Vst::TChar>(0xDC00 + (v & 0x3FF));
        }
    }
    output[n] = 0;
}

} // namespace Zorvik::Audio::VST3Host
