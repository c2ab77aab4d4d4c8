/*
 * Passes texts and the edit gesture on to the connected string object and announces a change of
 * connection. The control's own capture state drops a repeated begin or an unmatched end before
 * the object sees it.
 */
#include "Zorvik/DataModel/Controls/CStringControl.h"

namespace Zorvik::DataModel::Controls {

void CStringControl::SetValue(const char* text)
{
    if (m_writableObject != nullptr)
        m_writableObject->SetValue(text);
}

void CStringControl::BeginCapture()
{
    if (m_ownCapture.IsCaptured())
        return;
    m_ownCapture.BeginCapture();
    if (m_writableObject != nullptr)
        m_writableObject->BeginCapture();
}

void CStringControl::EndCapture()
{
    if (!m_ownCapture.IsCaptured())
        return;
    m_ownCapture.EndCapture();
    if (m_writableObject != nullptr)
        m_writableObject->EndCapture();
}

void CStringControl::Connect(Objects::ICaptureString* object)
{
    const bool changed = object != m_writableObject;
    m_writableObject = object;
    SetCaptureObject(object);
    // Raised last, so a listener asking for the writable object already gets the new one.
    if (changed)
        m_connectionChanged.Notify();
}

void CStringControl::Disconnect()
{
    Connect(nullptr);
}

} // namespace Zorvik::DataModel::Controls
