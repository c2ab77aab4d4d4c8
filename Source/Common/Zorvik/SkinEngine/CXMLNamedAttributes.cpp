/*
 * Converts the XML reader's zero-terminated UTF-16 text to UTF-8 by hand and stores attributes in
 * that form. Null text gives an empty result.
 */
#include "Zorvik/SkinEngine/CXMLNamedAttributes.h"

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::AppEngine {

void TranscodeXMLText(const XMLCh* text, std::string& output)
{
    output.clear();
    if (text == nullptr)
        return;
    for (const XMLCh* c = text; *c != 0; ++c) {
        unsigned code = *c;
        if (code < 0x80) {
            output.push_back(static_cast<char>(code));
            continue;
        }
        // Looking at c[1] stays within the text, as the terminating zero fails the range test. The
        // pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and the extra step skips its
        // second half.
        if (code >= 0xD800 && code < 0xDC00 && c[1] >= 0xDC00 && c[1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (c[1] - 0xDC00);
            ++c;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        // The branches write all bytes but the last, which has the same form in each case. U+00E9
        // becomes C3 A9 and U+20AC becomes E2 82 AC.
        if (code < 0x800) {
            output.push_back(static_cast<char>(0xC0 | (code >> 6)));
        } else if (code < 0x10000) {
            output.push_back(static_cast<char>(0xE0 | (code >> 12)));
            output.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        } else {
            output.push_back(static_cast<char>(0xF0 | (code >> 18)));
            output.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            output.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        }
        output.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void AppendXMLText(Core::CCharString& output, const XMLCh* text)
{
    std::string converted;
    TranscodeXMLText(text, converted);
    output.Append(converted.c_str(), static_cast<int>(converted.size()));
}

void CXMLNamedAttributes::SetXMLAttribute(const XMLCh* name, const XMLCh* value)
{
    // Two buffers are needed, because both converted texts must be alive when SetAttribute is
    // called.
    std::string name8;
    std::string value8;
    TranscodeXMLText(name, name8);
    TranscodeXMLText(value, value8);
    SetAttribute(name8.c_str(), value8.c_str());
}

} // namespace Zorvik::AppEngine
