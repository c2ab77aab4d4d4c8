/*
 * Rebuilds the joined text from all sources on each update, whichever of them changed, and sets it
 * on every target.
 */
#include "Zorvik/DataModel/Objects/CMultipleCaptureStringLink.h"

namespace Zorvik::DataModel::Objects {

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
    const char* text = separator != nullptr ? separator : "";
    if (m_separator == text)
        return;
    m_separator = text;
    Reevaluate();
}

void CMultipleCaptureStringLink::Update(IConstCaptureString*)
{
    Core::CCharString joined;
    bool first = true;
    for (const CItem& item : GetSources()) {
        // Empty and null texts keep their place: "a", null and "c" joined with ";" give "a;;c".
        if (!first)
            joined.Append(m_separator.GetString());
        first = false;
        const char* text = item.GetSource()->GetValue();
        joined.Append(text != nullptr ? text : "");
    }
    for (ICaptureString* target : GetTargets())
        target->SetValue(joined.GetString());
}

} // namespace Zorvik::DataModel::Objects
