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
    m_writableObject = object;
    SetCaptureObject(object);
}

void CStringControl::Disconnect()
{
    m_writableObject = nullptr;
    SetCaptureObject(nullptr);
}

} // namespace Zorvik::DataModel::Controls
