/*
 * Holds a filter's product texts and category and tells listeners when they change. The text
 * setters go through StoreText, which drops equal values, and CopyFrom uses the same path field by
 * field. Copy construction and assignment both end in CopyFrom.
 */
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"

#include <cstring>

namespace Zorvik::Audio::DSP {

CFilterProductInfo::CFilterProductInfo(const char* manufacturer, const char* name, const char* version,
                                       const char* copyright, const char* description, int category,
                                       const char* shortName)
    : CObjectInfo(name, description),
      m_manufacturer(manufacturer),
      m_shortName(shortName),
      m_version(version),
      m_copyright(copyright),
      m_category(category)
{
}

// Starts from empty fields and lets CopyFrom fill them. The pointer is dereferenced unchecked, so
// it must not be null.
CFilterProductInfo::CFilterProductInfo(const IConstFilterProductInfo* other)
    : CFilterProductInfo(nullptr, nullptr, nullptr, nullptr, nullptr, 0)
{
    CopyFrom(*other);
}

CFilterProductInfo::CFilterProductInfo(const CFilterProductInfo& other)
    : CFilterProductInfo(static_cast<const IConstFilterProductInfo*>(&other))
{
}

CFilterProductInfo& CFilterProductInfo::operator=(const CFilterProductInfo& other)
{
    if (this != &other)
        CopyFrom(static_cast<const IConstFilterProductInfo&>(other));
    return *this;
}

const char* CFilterProductInfo::GetShortName() const
{
    return m_shortName.GetLength() > 0 ? m_shortName.GetString() : GetName();
}

// Returns whether the text changed. The field is stored before the event fires, so a listener
// already reads the new text.
bool CFilterProductInfo::StoreText(Core::CCharString& field, const char* text)
{
    if (std::strcmp(field.GetString(), text != nullptr ? text : "") == 0)
        return false;
    field = text;
    m_productChanged.Notify();
    return true;
}

void CFilterProductInfo::SetManufacturer(const char* manufacturer)
{
    StoreText(m_manufacturer, manufacturer);
}

void CFilterProductInfo::SetVersion(const char* version)
{
    StoreText(m_version, version);
}

void CFilterProductInfo::SetCopyright(const char* copyright)
{
    StoreText(m_copyright, copyright);
}

void CFilterProductInfo::SetCategory(int category)
{
    if (category == m_category)
        return;
    m_category = category;
    m_productChanged.Notify();
}

// Copying from itself only notifies once. If just the version and category differ, listeners hear
// three notifications: one for each and the closing one. During the earlier ones some fields may
// still be old; at the last one all are in place.
void CFilterProductInfo::CopyFrom(const IConstFilterProductInfo& other)
{
    if (&other == this) {
        m_productChanged.Notify();
        return;
    }
    CopyObjectInfo(other);
    StoreText(m_copyright, other.GetCopyright());
    // A copy of a product without a short name thus gets the name as a fixed short name, which no
    // longer follows a later rename.
    StoreText(m_manufacturer, other.GetManufacturer());
    // The other's short name falls back to its name, so that is what is stored.
    StoreText(m_shortName, other.GetShortName());
    StoreText(m_version, other.GetVersion());
    SetCategory(other.GetCategory());
    m_productChanged.Notify();
}

} // namespace Zorvik::Audio::DSP
