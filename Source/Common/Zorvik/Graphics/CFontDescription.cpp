/*
 * Holds the font values and tells listeners when they really change. The setters and CopyFrom
 * first compare the new values with the stored ones, return silently when nothing differs, and
 * otherwise store before notifying, so a listener reads the new state. Reset and the converting
 * constructor go through CopyFrom. A null face name is treated as an empty one.
 */
#include "Zorvik/Graphics/CFontDescription.h"

#include "Zorvik/CoreUtilities/HashCString.h"

#include <cstring>

namespace Zorvik::Graphics {

CFontDescription::CFontDescription(const CFontDescription& other)
    : IFontDescription(), m_faceName(other.m_faceName), m_height(other.m_height), m_quality(other.m_quality),
      m_weight(other.m_weight), m_italic(other.m_italic), m_underline(other.m_underline),
      m_strikeOut(other.m_strikeOut), m_heightMode(other.m_heightMode)
{
}

CFontDescription::CFontDescription(const IFontDescription& other)
{
    CopyFrom(other);
}

void CFontDescription::CopyFrom(const CFontDescription& other)
{
    CopyFrom(static_cast<const IFontDescription&>(other));
}

void CFontDescription::CopyFrom(const IFontDescription& other)
{
    // Copying an equal description, or this one onto itself, ends here without an event; otherwise
    // all eight values are stored before the single Notify.
    if (Equals(other))
        return;
    m_faceName = other.GetFaceName() != nullptr ? other.GetFaceName() : "";
    m_height = other.GetHeight();
    m_heightMode = other.GetHeightMode();
    m_italic = other.IsItalic();
    m_quality = other.GetQuality();
    m_strikeOut = other.IsStrikeOut();
    m_underline = other.IsUnderline();
    m_weight = other.GetWeight();
    m_changeEvent.Notify();
}

void CFontDescription::Reset()
{
    CopyFrom(CFontDescription());
}

bool CFontDescription::Equals(const IFontDescription& other) const
{
    const char* otherName = other.GetFaceName() != nullptr ? other.GetFaceName() : "";
    return std::strcmp(GetFaceName(), otherName) == 0 && m_height == other.GetHeight()
        && m_heightMode == other.GetHeightMode() && m_weight == other.GetWeight() && m_quality == other.GetQuality()
        && m_strikeOut == other.IsStrikeOut() && m_underline == other.IsUnderline() && m_italic == other.IsItalic();
}

std::uint64_t CFontDescription::Hash() const
{
    // Equal descriptions have equal names and so equal hashes, which a hash table needs. Two sizes
    // of one face collide and are told apart by Equals.
    return CoreUtilities::HashText(GetFaceName());
}

template <typename T>
void CFontDescription::Change(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    m_changeEvent.Notify();
}

void CFontDescription::SetFaceName(const char* faceName)
{
    const char* name = faceName != nullptr ? faceName : "";
    if (std::strcmp(GetFaceName(), name) == 0)
        return;
    m_faceName = name;
    m_changeEvent.Notify();
}

const char* CFontDescription::GetFaceName() const
{
    const char* name = m_faceName.GetString();
    return name != nullptr ? name : "";
}

void CFontDescription::SetHeight(int height, int heightMode)
{
    // Height and mode change as a pair, so one call gives at most one event: from the defaults 0
    // and 1, SetHeight(12, 1) notifies, and the same call again does not.
    if (m_height == height && m_heightMode == heightMode)
        return;
    m_height = height;
    m_heightMode = heightMode;
    m_changeEvent.Notify();
}

void CFontDescription::SetQuality(int quality)
{
    Change(m_quality, quality);
}

void CFontDescription::SetWeight(int weight)
{
    Change(m_weight, weight);
}

void CFontDescription::SetItalic(bool italic)
{
    Change(m_italic, italic);
}

void CFontDescription::SetUnderline(bool underline)
{
    Change(m_underline, underline);
}

void CFontDescription::SetStrikeOut(bool strikeOut)
{
    Change(m_strikeOut, strikeOut);
}

} // namespace Zorvik::Graphics
