/*
 * Fetches the native font only when GetNativeHandle is called. The setters write to the
 * description alone; its change event marks the font dirty, and the next request swaps the held
 * font for one that fits. Until then the old font stays held.
 */
#include "Zorvik/Graphics/CSharedFont.h"

#include "Zorvik/Graphics/CFontManager.h"
#include "Zorvik/Graphics/FontHandles.h"

namespace Zorvik::Graphics {

CSharedFont::CSharedFont(CFontManager& manager) : m_manager(manager)
{
    m_description.GetChangeEvent().AddListener(&m_changeCommand);
}

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& description)
    : m_description(description), m_manager(manager)
{
    m_description.GetChangeEvent().AddListener(&m_changeCommand);
}

// Copies the description but not the held font, so the copy starts dirty and acquires its own font
// on first use.
CSharedFont::CSharedFont(const CSharedFont& other)
    : IFont(), m_description(other.m_description), m_manager(other.m_manager)
{
    m_description.GetChangeEvent().AddListener(&m_changeCommand);
}

CSharedFont::~CSharedFont()
{
    // The font goes back through the manager, so the manager has to outlive the fonts made with
    // it.
    ReleaseHeld();
    m_description.GetChangeEvent().RemoveListener(&m_changeCommand);
}

void CSharedFont::ReleaseHeld()
{
    if (m_font == nullptr)
        return;
    m_manager.Release(m_acquiredFor);
    // Cleared so that a second call does not release the same share again.
    m_font = nullptr;
}

void CSharedFont::CopyFrom(const IFont& other)
{
    m_description.CopyFrom(other.GetDescription());
}

void CSharedFont::SetDescription(const IFontDescription& description)
{
    m_description.CopyFrom(description);
}

void CSharedFont::CopyFrom(const CSharedFont& other)
{
    m_description.CopyFrom(other.GetDescription());
}

double CSharedFont::GetPixelHeight(Platform::HDC reference)
{
    return GetHFontPixelHeight(GetNativeHandle(), reference);
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

Platform::HFONT CSharedFont::GetNativeHandle() const
{
    return const_cast<CSharedFont*>(this)->GetNativeHandle();
}

Platform::HFONT CSharedFont::GetNativeHandle()
{
    if (!m_dirty)
        return m_font;
    ReleaseHeld();
    m_font = m_manager.Acquire(m_description);
    m_acquiredFor.CopyFrom(m_description);
    m_dirty = false;
    return m_font;
}

} // namespace Zorvik::Graphics
