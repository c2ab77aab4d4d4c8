/*
 * Gives the three axes and the default function of a two-argument function their surface names.
 * The axis objects live in the base's m_axes array, and the getters and setters for x, y and z are
 * views of its entries 0, 1 and 2.
 */
#pragma once

#include "Zorvik/DataModel/Objects/ISurfaceInfo.h"
#include "Zorvik/DataModel/Objects/TFunctionInfo.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"

namespace Zorvik::DataModel::Objects {

// A surface description; without an explicit default the surface is constant at the default
// of its value axis, z.
class CSurfaceInfo : public TFunctionInfo<Math::IBinaryFunction, Math::CConstantBinaryFunction, 3, 2>,
                     public virtual ISurfaceInfo {
public:
    explicit CSurfaceInfo(const char* name = nullptr, const char* comment = nullptr);
    // Axes copied from the other's, its default function as the explicit default.
    explicit CSurfaceInfo(const IConstSurfaceInfo& other);
    // Without this the compiler would supply a memberwise copy; delegating makes copies take the
    // same path as any other surface description.
    CSurfaceInfo(const CSurfaceInfo& other) : CSurfaceInfo(static_cast<const IConstSurfaceInfo&>(other)) {}

    using CObjectInfo::CopyFrom;
    using CObjectInfo::Assign;

    const IConstParamInfo& GetXInfo() const override { return m_axes[0]; }
    // Gives access to the stored axis itself, so edits through the reference change this surface
    // without a call to SetXInfo.
    IConstParamInfo& GetXInfo() override { return m_axes[0]; }
    const IConstParamInfo& GetYInfo() const override { return m_axes[1]; }
    IConstParamInfo& GetYInfo() override { return m_axes[1]; }
    const IConstParamInfo& GetZInfo() const override { return m_axes[2]; }
    IConstParamInfo& GetZInfo() override { return m_axes[2]; }
    const Math::IBinaryFunction& GetDefaultValue() const override { return GetDefaultFunction(); }

    // Copies into the existing axis object instead of replacing it, so references handed out by
    // GetXInfo stay valid.
    void SetXInfo(const IConstParamInfo& info) override { m_axes[0].CopyFrom(info); }
    void SetYInfo(const IConstParamInfo& info) override { m_axes[1].CopyFrom(info); }
    void SetZInfo(const IConstParamInfo& info) override { m_axes[2].CopyFrom(info); }
    void SetDefaultValue(const Math::IBinaryFunction& function) override { SetDefaultFunction(function); }
    void CopyFrom(const IConstSurfaceInfo& other) override;

    CSurfaceInfo& Assign(const CSurfaceInfo& other);
    CSurfaceInfo& Assign(const IConstSurfaceInfo& other);
};

} // namespace Zorvik::DataModel::Objects
