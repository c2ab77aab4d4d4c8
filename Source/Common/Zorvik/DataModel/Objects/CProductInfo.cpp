#include "Zorvik/DataModel/Objects/CProductInfo.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"

namespace Zorvik::DataModel::Objects {

CProductInfo::CProductInfo(const char* manufacturer, const char* name, const char* version,
                           const char* copyright, const char* comment)
    : CObjectInfo(name, comment, nullptr),
      m_manufacturer(manufacturer),
      m_version(CoreUtilities::StrDuplicate(version)),
      m_copyright(CoreUtilities::StrDuplicate(copyright))
{
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
    : CObjectInfo(static_cast<const IConstObjectInfo&>(other)),
      m_manufacturer(other.GetManufacturer()),
      m_version(CoreUtilities::StrDuplicate(other.GetVersion())),
      m_copyright(CoreUtilities::StrDuplicate(other.GetCopyright())),
      m_shortName(other.GetShortName())
{
}

CProductInfo::CProductInfo(const CProductInfo& other)
    : CProductInfo(static_cast<const IConstProductInfo&>(other))
{
}

const char* CProductInfo::GetShortName() const
{
    // An empty short name counts as none: with name "Alpha" and no short name the answer is
    // "Alpha".
    return m_shortName.GetLength() > 0 ? m_shortName.GetString() : GetName();
}

CProductInfo& CProductInfo::Assign(const IConstProductInfo& other)
{
    CopyObjectInfo(other);
    SetComment(other.GetComment());
    SetCopyright(other.GetCopyright());
    SetName(other.GetName());
    // A source without a short name may answer its name here, which is then stored as a short name
    // of this object and outlives a later change of the name.
    if (m_shortName != other.GetShortName())
    {
        m_shortName = other.GetShortName();
        NotifyChanged();
    }
    SetVersion(other.GetVersion());
    if (m_manufacturer != other.GetManufacturer())
    {
        m_manufacturer = other.GetManufacturer();
        NotifyChanged();
    }
    NotifyChanged();
    return *this;
}

void CProductInfo::SetVersion(const char* version)
{
    // Copied before the old text goes: the new text may be the old one.
    m_version.reset(CoreUtilities::StrDuplicate(version));
    NotifyChanged();
}

void CProductInfo::SetCopyright(const char* copyright)
{
    m_copyright.reset(CoreUtilities::StrDuplicate(copyright));
    NotifyChanged();
}

} // namespace Zorvik::DataModel::Objects
