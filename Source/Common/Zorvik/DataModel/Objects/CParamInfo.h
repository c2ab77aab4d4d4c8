#pragma once

#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/CLinearPositionMapper.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

namespace Zorvik::DataModel::Objects {

// A parameter description. It always holds a formatter and a position mapper: without one
// of its own it formats with the type's default number format, which follows a change of type,
// and maps through its built-in linear mapper, which follows the record's type and range
// whichever mapper is in use.
// Numeric setters ignore NaN and notify only on a change.
class CParamInfo : public CObjectInfo, public virtual IParamInfo {
public:
    explicit CParamInfo(int type = 2, double min = 0.0, double max = 0.0, double defaultValue = 0.0,
                        const char* name = nullptr, const char* unit = nullptr, const char* comment = nullptr,
                        IParamValueToText* valueToText = nullptr, IParamPositionMapper* mapper = nullptr,
                        const IMetadata* metadata = nullptr);
    // Formatter and mapper become owned clones of the other's.
    CParamInfo(const CParamInfo& other);
    explicit CParamInfo(const IConstParamInfo& other);
    CParamInfo& operator=(const CParamInfo&) = delete;
    ~CParamInfo() override;

    using CObjectInfo::CopyFrom;

    int GetType() const override { return m_type; }
    const char* GetUnit() const override { return m_unit; }
    const IParamValueToText* GetValueToText() const override { return m_valueToText.Get(); }
    const IParamPositionMapper* GetPositionMapper() const override { return m_positionMapper.Get(); }
    double GetMin() const override { return m_min; }
    double GetDefaultValue() const override { return m_defaultValue; }
    double GetMax() const override { return m_max; }

    void SetType(int type) override;
    void SetUnit(const char* unit) override;
    void SetMin(double min) override;
    void SetDefaultValue(double value) override;
    void SetMax(double max) override;
    // Null selects the type's default formatter.
    void SetValueToText(IParamValueToText* valueToText, int owned) override;
    // Null selects the built-in linear mapper.
    void SetPositionMapper(IParamPositionMapper* mapper, int owned) override;
    void CopyFrom(const IConstParamInfo& other) override;

    // As CopyFrom, but of the object info only name and comment.
    virtual void CopyParamFrom(const IConstParamInfo& other);

    CParamInfo& Assign(const CParamInfo& other);
    CParamInfo& Assign(const IConstParamInfo& other);
    using CObjectInfo::Assign;

    const CLinearPositionMapper& GetBuiltInMapper() const { return m_linearMapper; }

private:
    void CopyParamSettings(const IConstParamInfo& other);
    void AdoptValueToTextOf(const IConstParamInfo& other);
    void AdoptValueToText(IParamValueToText* valueToText, int owned);
    void AdoptPositionMapper(IParamPositionMapper* mapper, int owned);

    int m_type;
    char* m_unit;
    double m_min;
    double m_max;
    double m_defaultValue;
    CLinearPositionMapper m_linearMapper;
    Core::TOwnership<IParamValueToText> m_valueToText;
    // The formatter is the type's default, made by the record (or a clone of such a one).
    bool m_defaultValueToText = false;
    Core::TOwnership<IParamPositionMapper> m_positionMapper;
};

} // namespace Zorvik::DataModel::Objects
