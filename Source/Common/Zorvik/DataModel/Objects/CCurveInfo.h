/*
 * Describes a curve by an x axis, a y axis and a default function. The axes live in the base's
 * m_axes array, x at index 0 and y at index 1, and the default is kept by the base as well.
 * Setters copy what they are given into this storage.
 */
#pragma once

#include "Zorvik/DataModel/Objects/ICurveInfo.h"
#include "Zorvik/DataModel/Objects/TFunctionInfo.h"
#include "Zorvik/Math/CConstantFunction.h"

namespace Zorvik::DataModel::Objects {

// A curve description; without an explicit default the curve is constant at the y axis'
// default.
class CCurveInfo : public TFunctionInfo<Math::IFunction, Math::CConstantFunction, 2, 1>, public virtual ICurveInfo {
public:
    explicit CCurveInfo(const char* name = nullptr, const char* comment = nullptr);

    using CObjectInfo::CopyFrom;
    using CObjectInfo::Assign;

    const IConstParamInfo& GetXInfo() const override { return m_axes[0]; }
    IConstParamInfo& GetXInfo() override { return m_axes[0]; }
    const IConstParamInfo& GetYInfo() const override { return m_axes[1]; }
    IConstParamInfo& GetYInfo() override { return m_axes[1]; }
    const Math::IFunction& GetDefaultValue() const override { return GetDefaultFunction(); }

    // Copies into the existing element, so a reference obtained from GetXInfo stays valid and
    // shows the new description.
    void SetXInfo(const IConstParamInfo& info) override { m_axes[0].CopyFrom(info); }
    void SetYInfo(const IConstParamInfo& info) override { m_axes[1].CopyFrom(info); }
    void SetDefaultValue(const Math::IFunction& function) override { SetDefaultFunction(function); }
    void CopyFrom(const IConstCurveInfo& other) override;

    // An exact match for another CCurveInfo, chosen ahead of the interface overload and those
    // taken over from CObjectInfo.
    CCurveInfo& Assign(const CCurveInfo& other);
    CCurveInfo& Assign(const IConstCurveInfo& other);
};

} // namespace Zorvik::DataModel::Objects
