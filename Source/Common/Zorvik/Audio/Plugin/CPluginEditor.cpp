/*
 * Forwards each editor call to the GUI object given at construction, which must outlive this one.
 */
#include "Zorvik/Audio/Plugin/CPluginEditor.h"

namespace Zorvik::Audio::Plugin {

bool CPluginEditor::Open(Platform::HWND parent)
{
    const bool opened = m_gui->Open(parent);
    // Show runs whatever Open answered; the result reports Open alone.
    m_gui->Show(true);
    return opened;
}

void CPluginEditor::Close()
{
    m_gui->Close();
}

bool CPluginEditor::SetZoom(double factor)
{
    return m_gui->SetScaleFactor(factor);
}

Core::C2DSize CPluginEditor::GetSize() const
{
    Core::C2DSize size;
    m_gui->GetSize(size);
    return size;
}

Core::IEventProvider& CPluginEditor::GetSizeChangedEvent()
{
    // The event is dereferenced unchecked, so the GUI object must supply one.
    return *m_gui->GetSizeChangedEvent();
}

} // namespace Zorvik::Audio::Plugin
