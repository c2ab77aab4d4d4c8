/*
 * Pairs a font description with a native font that is built on demand. A change event from the
 * description runs m_changeCommand, which sets m_dirty; the next GetNativeHandle then deletes the
 * old handle and creates a new one. Several changes in a row therefore cost one creation.
 */
#include "Zorvik/Graphics/CFont.h"

#include "Zorvik/Graphics/FontHandles.h"
#include "Zorvik/Graphics/GdiHelpers.h"

namespace Zorvik::Graphics {

CFont::CFont(const IFont& other) : m_description(other.GetDescription())
{
    m_description.GetChangeEvent().AddListener(&m_changeCommand);
}

CFont::CFont(const IFontDescription& description) : m_description(description)
{
    m_description.GetChangeEvent().AddListener(&m_changeCommand);
}

CFont::CFont(Platform::HFONT font) : m_dirty(false)
{
    m_description.GetChangeEvent().AddListener(&m_changeCommand);
    Attach(font);
}

CFont::~CFont()
{
    DeleteGDIObject(m_font);
    m_description.GetChangeEvent().RemoveListener(&m_changeCommand);
}

void CFont::CopyFrom(const CFont& other)
{
    m_description.CopyFrom(other.GetDescription());
}

void CFont::CopyFrom(const IFont& other)
{
    m_description.CopyFrom(other.GetDescription());
}

void CFont::Attach(Platform::HFONT font)
{
    DeleteGDIObject(m_font);
    m_font = font;
    if (font != nullptr)
        ReadFontDescriptionFromHFont(font, m_description);
    else
        m_description.Reset();
    // Filling m_description above can fire the change event and set m_dirty, so the flag is
    // cleared last; otherwise the next GetNativeHandle would replace the font just taken.
    m_dirty = false;
}

Platform::HFONT CFont::Detach()
{
    Platform::HFONT font = GetNativeHandle();
    m_font = nullptr;
    m_dirty = false;
    return font;
}

double CFont::GetPixelHeight(Platform::HDC reference)
{
    return GetHFontPixelHeight(GetNativeHandle(), reference);
}

IFont* CFont::Clone() const
{
    // The cast picks the IFont constructor, since the CFont copy constructor is deleted.
    return new CFont(static_cast<const IFont&>(*this));
}

Platform::HFONT CFont::GetNativeHandle() const
{
    return const_cast<CFont*>(this)->GetNativeHandle();
}

Platform::HFONT CFont::GetNativeHandle()
{
    if (m_dirty) {
        DeleteGDIObject(m_font);
        m_font = CreateHFontFromDescription(m_description);
        m_dirty = false;
    }
    return m_font;
}

} // namespace Zorvik::Graphics
