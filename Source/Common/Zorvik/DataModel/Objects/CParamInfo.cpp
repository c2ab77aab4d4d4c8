/*
 * Stores a parameter's type, unit, range and default value together with a formatter and a
 * position mapper. Public setters change the record first and notify last, so listeners see a
 * finished state. The Adopt methods put the formatter and mapper in place without notifying, which
 * lets constructors and copying share them with the setters. Type and range are also written to
 * the built-in mapper on each change, to keep it ready for when no other mapper is set.
 */
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include <cmath>

namespace Zorvik::DataModel::Objects {

namespace {

// A NaN never replaces a number; a stored NaN (copied from elsewhere) can still be replaced.
bool Replaces(double value, double stored)
{
    return !std::isnan(value) && (std::isnan(stored) || value != stored);
}

// Null stays null, which the Adopt methods then turn into the record's own default.
template <class I>
I* CloneOf(const I* object)
{
    return object != nullptr ? object->Clone() : nullptr;
}

} // namespace

CParamInfo::CParamInfo(int type, double min, double max, double defaultValue, const char* name, const char* unit,
                       const char* comment, IParamValueToText* valueToText, IParamPositionMapper* mapper,
                       const IMetadata* metadata)
    : CObjectInfo(name, comment, metadata),
      m_type(type),
      m_unit(CoreUtilities::StrDuplicate(unit)),
      m_min(min),
      m_max(max),
      m_defaultValue(defaultValue),
      m_linearMapper(type, min, max),
      m_valueToText(nullptr, 0),
      m_positionMapper(nullptr, 0)
{
    // Adoption waits for the constructor body because the defaults read m_type and point at
    // m_linearMapper. The flag 1 means that the record takes over the objects passed in.
    AdoptValueToText(valueToText, 1);
    AdoptPositionMapper(mapper, 1);
}

// The cast selects the interface constructor below. Without it the delegation would choose this
// constructor again.
CParamInfo::CParamInfo(const CParamInfo& other) : CParamInfo(static_cast<const IConstParamInfo&>(other))
{
}

CParamInfo::CParamInfo(const IConstParamInfo& other)
    : CObjectInfo(other),
      m_type(other.GetType()),
      m_unit(CoreUtilities::StrDuplicate(other.GetUnit())),
      m_min(other.GetMin()),
      m_max(other.GetMax()),
      m_defaultValue(other.GetDefaultValue()),
      m_linearMapper(other.GetType(), other.GetMin(), other.GetMax()),
      m_valueToText(nullptr, 0),
      m_positionMapper(nullptr, 0)
{
    AdoptValueToTextOf(other);
    AdoptPositionMapper(CloneOf(other.GetPositionMapper()), 1);
}

CParamInfo::~CParamInfo()
{
    // Just the unit is a raw array. The formatter and mapper are released by their ownership
    // holders, according to the flag each was set with.
    delete[] m_unit;
}

void CParamInfo::SetType(int type)
{
    if (type == m_type)
        return;
    // The type is stored before the formatter is replaced, because AdoptValueToText picks the
    // default number format from m_type. A formatter set from outside is kept.
    m_type = type;
    m_linearMapper.SetType(type);
    // The old type's default would show an integer with decimals, or a real without them.
    if (m_defaultValueToText)
        AdoptValueToText(nullptr, 1);
    NotifyChanged();
}

void CParamInfo::SetUnit(const char* unit)
{
    // Duplicated before the old text is deleted, since the argument may be the pointer that
    // GetUnit returned.
    char* copy = CoreUtilities::StrDuplicate(unit);
    delete[] m_unit;
    m_unit = copy;
    NotifyChanged();
}

void CParamInfo::SetMin(double min)
{
    if (!Replaces(min, m_min))
        return;
    m_min = min;
    m_linearMapper.SetMin(min);
    NotifyChanged();
}

void CParamInfo::SetDefaultValue(double value)
{
    if (!Replaces(value, m_defaultValue))
        return;
    m_defaultValue = value;
    NotifyChanged();
}

void CParamInfo::SetMax(double max)
{
    if (!Replaces(max, m_max))
        return;
    m_max = max;
    m_linearMapper.SetMax(max);
    NotifyChanged();
}

// Notifies even when the same formatter is set again. CParamTextEnumValueBuilderString::Rebuild
// depends on this to announce changed value texts.
void CParamInfo::SetValueToText(IParamValueToText* valueToText, int owned)
{
    AdoptValueToText(valueToText, owned);
    NotifyChanged();
}

void CParamInfo::SetPositionMapper(IParamPositionMapper* mapper, int owned)
{
    AdoptPositionMapper(mapper, owned);
    NotifyChanged();
}

void CParamInfo::CopyFrom(const IConstParamInfo& other)
{
    CopyObjectInfo(other);
    CopyParamSettings(other);
    NotifyChanged();
}

void CParamInfo::CopyParamFrom(const IConstParamInfo& other)
{
    CopyTexts(other);
    CopyParamSettings(other);
    NotifyChanged();
}

CParamInfo& CParamInfo::Assign(const CParamInfo& other)
{
    CopyFrom(static_cast<const IConstParamInfo&>(other));
    return *this;
}

CParamInfo& CParamInfo::Assign(const IConstParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CParamInfo::CopyParamSettings(const IConstParamInfo& other)
{
    // The numbers are taken as they are, without the Replaces test, so a NaN in the other record
    // is copied too. No notification is sent from here; the callers send it once all settings are
    // in.
    m_defaultValue = other.GetDefaultValue();
    m_max = other.GetMax();
    m_linearMapper.SetMax(m_max);
    m_min = other.GetMin();
    m_linearMapper.SetMin(m_min);
    m_type = other.GetType();
    m_linearMapper.SetType(m_type);
    // Copies are made before the old objects go: the other record may be this one.
    char* unit = CoreUtilities::StrDuplicate(other.GetUnit());
    delete[] m_unit;
    m_unit = unit;
    AdoptValueToTextOf(other);
    AdoptPositionMapper(CloneOf(other.GetPositionMapper()), 1);
}

// A clone of the other's formatter; a clone of a record's default stays a default, which
// follows the type.
void CParamInfo::AdoptValueToTextOf(const IConstParamInfo& other)
{
    const auto* record = dynamic_cast<const CParamInfo*>(&other);
    // Read before AdoptValueToText runs, which overwrites the flag, because other may be this
    // record. A description of another class cannot tell whether its formatter is a default, so
    // its clone counts as a chosen one and survives a change of type.
    const bool otherDefault = record != nullptr && record->m_defaultValueToText;
    IParamValueToText* clone = CloneOf(other.GetValueToText());
    AdoptValueToText(clone, 1);
    // Without a clone, AdoptValueToText has just made a default and set the flag, which must then
    // stay.
    if (clone != nullptr)
        m_defaultValueToText = otherDefault;
}

void CParamInfo::AdoptValueToText(IParamValueToText* valueToText, int owned)
{
    m_defaultValueToText = valueToText == nullptr;
    if (valueToText == nullptr) {
        valueToText = new CParamValueToText(GetDefaultNumberFormat(m_type), false, "{value}");
        // The formatter was made here and nobody else holds it, so the caller's flag is overruled.
        owned = 1;
    }
    m_valueToText.Set(valueToText, owned);
}

void CParamInfo::AdoptPositionMapper(IParamPositionMapper* mapper, int owned)
{
    if (mapper == nullptr) {
        mapper = &m_linearMapper;
        // The built-in mapper is a member of this record and must not be deleted, whatever flag
        // the caller passed.
        owned = 0;
    }
    m_positionMapper.Set(mapper, owned);
}

} // namespace Zorvik::DataModel::Objects
