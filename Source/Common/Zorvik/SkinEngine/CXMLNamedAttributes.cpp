#include "Zorvik/SkinEngine/CXMLNamedAttributes.h"

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::AppEngine {

void AppendXMLText(Core::CCharString& output, const XMLCh* text)
{
    if (text == nullptr)
        return;
    char buffer[256];
    int used = 0;
    auto put = [&](unsigned code) {
        if (used > static_cast<int>(sizeof buffer) - 4) {
            output.Append(buffer, used);
            used = 0;
        }
        if (code < 0x80) {
            buffer[used++] = static_cast<char>(code);
        } else if (code < 0x800) {
            buffer[used++] = static_cast<char>(0xC0 | (code >> 6));
            buffer[used++] = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            buffer[used++] = static_cast<char>(0xE0 | (code >> 12));
            buffer[used++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            buffer[used++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            buffer[used++] = static_cast<char>(0xF0 | (code >> 18));
            buffer[used++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            buffer[used++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            buffer[used++] = static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    for (const XMLCh* c = text; *c != 0; ++c) {
        unsigned code = *c;
        if (code >= 0xD800 && code < 0xDC00 && c[1] >= 0xDC00 && c[1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (c[1] - 0xDC00);
            ++c;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        put(code);
    }
    output.Append(buffer, used);
}

void CXMLNamedAttributes::SetXMLAttribute(const XMLCh* name, const XMLCh* value)
{
    Core::CCharString name8;
    Core::CCharString value8;
    AppendXMLText(name8, name);
    AppendXMLText(value8, value);
    SetAttribute(name8.GetString(), value8.GetString());
}

} // namespace Zorvik::AppEngine
