/*
 * Writes typed text to a parameter and keeps the displayed text in step. Each edit stores the
 * text, tries to parse it, writes the clamped value if that worked, and then notifies and updates.
 * An optional write gesture is begun by the first real write and ended when the gesture is
 * replaced or cleared.
 */
#include "Zorvik/DataModel/Controls/CParamTextControl.h"

#include <algorithm>
#include <utility>

namespace Zorvik::DataModel::Controls {

CParamTextControl::CParamTextControl(Objects::ICaptureParam* object)
    : CBaseParamTextViewer(object), m_writableObject(object)
{
}

void CParamTextControl::Connect(Objects::ICaptureParam* object)
{
    m_writableObject = object;
    SetCaptureObject(object);
}

void CParamTextControl::Disconnect()
{
    m_writableObject = nullptr;
    SetCaptureObject(nullptr);
}

void CParamTextControl::SetValue(const char* text)
{
    if (text == nullptr)
        text = "";
    // The typed text is the text until the written value's text replaces it (or the value's
    // text returns, when the text did not parse).
    StoreText(text);
    double value = 0.0;
    if (GetFormatter().TextToValue(text, value) && m_writableObject != nullptr) {
        const Objects::IConstParamInfo& info = m_writableObject->GetInfo();
        // In a range of -60 to 6, a typed 20 is written as 6. With this argument order a value
        // that is not a number becomes the minimum.
        value = std::min(info.GetMax(), std::max(info.GetMin(), value));
        // The gesture begins before the write, so the write falls inside it; the flag keeps later
        // writes from beginning it again.
        if (m_writeGesture != nullptr && !m_writeGestureBegun) {
            m_writeGestureBegun = true;
            m_writeGesture->BeginCapture();
        }
        m_writableObject->SetValue(value);
    }
    NotifyTextChanged();
    Update();
}

void CParamTextControl::SetWriteGesture(Core::ICapture* gesture)
{
    // The old gesture must be ended while m_writeGesture still points to it. Passing null
    // therefore closes an edit.
    EndWriteGesture();
    m_writeGesture = gesture;
}

void CParamTextControl::EndWriteGesture()
{
    // The flag is cleared as it is read, so each begin is matched by one end, and a gesture that
    // never began gets none.
    if (m_writeGesture != nullptr && std::exchange(m_writeGestureBegun, false))
        m_writeGesture->EndCapture();
}

// Goes straight to the parameter, without a count or flag, and is independent of the write gesture
// above.
void CParamTextControl::BeginCapture()
{
    if (m_writableObject != nullptr)
        m_writableObject->BeginCapture();
}

void CParamTextControl::EndCapture()
{
    if (m_writableObject != nullptr)
        m_writableObject->EndCapture();
}

} // namespace Zorvik::DataModel::Controls
