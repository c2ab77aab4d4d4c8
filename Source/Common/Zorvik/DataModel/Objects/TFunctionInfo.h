#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include <memory>

namespace Zorvik::DataModel::Objects {

// What curve and surface descriptions share: N axis descriptions, one of them the value axis,
// and a default function F. Without an explicit default the record builds a constant at the
// value axis' default (a TConstant) on demand and drops it whenever an axis changes; every
// axis change is also notified as a change of the record.
template <class F, class TConstant, int N, int ValueAxis>
class TFunctionInfo : public CObjectInfo {
public:
    TFunctionInfo(const TFunctionInfo&) = delete;
    TFunctionInfo& operator=(const TFunctionInfo&) = delete;

    ~TFunctionInfo() override { ConnectAxes(false); }

protected:
    TFunctionInfo(const char* name, const char* comment)
        : CObjectInfo(name, comment), m_axisChanged(this, &TFunctionInfo::OnAxisChanged)
    {
        ConnectAxes(true);
    }

    // Object info, axes and default function of another record, connected afterwards.
    TFunctionInfo(const IConstObjectInfo& other, const IConstParamInfo* const (&axes)[N], const F& defaultValue)
        : CObjectInfo(other), m_axisChanged(this, &TFunctionInfo::OnAxisChanged), m_explicitDefault(defaultValue.Clone())
    {
        for (int i = 0; i < N; ++i)
            m_axes[i].CopyFrom(*axes[i]);
        ConnectAxes(true);
    }

    const F& GetDefaultFunction() const
    {
        if (m_explicitDefault)
            return *m_explicitDefault;
        if (!m_cachedDefault)
            m_cachedDefault = std::make_unique<TConstant>(m_axes[ValueAxis].GetDefaultValue());
        return *m_cachedDefault;
    }

    void SetDefaultFunction(const F& function)
    {
        // Cloned first: the function may be the default this record holds.
        std::unique_ptr<F> clone(function.Clone());
        m_cachedDefault.reset();
        m_explicitDefault = std::move(clone);
        NotifyChanged();
    }

    // The copy runs with the axes disconnected, so it notifies the record once.
    void CopyFunctionInfo(const IConstObjectInfo& other, const IConstParamInfo* const (&axes)[N], const F& defaultValue)
    {
        ConnectAxes(false);
        CopyObjectInfo(other);
        for (int i = 0; i < N; ++i)
            m_axes[i].CopyFrom(*axes[i]);
        std::unique_ptr<F> clone(defaultValue.Clone());
        m_cachedDefault.reset();
        m_explicitDefault = std::move(clone);
        ConnectAxes(true);
        NotifyChanged();
    }

    CParamInfo m_axes[N];

private:
    void ConnectAxes(bool connect)
    {
        for (CParamInfo& axis : m_axes) {
            if (connect)
                axis.GetChangedEvent()->Connect(&m_axisChanged);
            else
                axis.GetChangedEvent()->RemoveListener(&m_axisChanged);
        }
    }

    void OnAxisChanged()
    {
        m_cachedDefault.reset();
        NotifyChanged();
    }

    Core::TCommand<TFunctionInfo, void> m_axisChanged;
    std::unique_ptr<F> m_explicitDefault;
    mutable std::unique_ptr<F> m_cachedDefault;
};

} // namespace Zorvik::DataModel::Objects
