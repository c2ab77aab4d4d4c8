#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Math/IConstant.h"

namespace Zorvik::DataModel::Objects {

// Shows a constant as a read-only real parameter: its value is read from the constant at
// every call. The adapter raises no event itself; the object built on it notifies through
// the providers below after it changed the constant.
class CConstantToCaptureParamAdapter : public virtual IConstCaptureParam {
public:
    // A null constant stands for an owned constant 0.
    explicit CConstantToCaptureParamAdapter(const Math::IConstant* constant = nullptr, bool owned = true);
    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
    CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;
    ~CConstantToCaptureParamAdapter() override;

    double GetValue() const override { return m_constant.Get()->GetValue(); }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captured; }
    const IConstParamInfo& GetInfo() const override { return m_info; }
    IConstParamInfo& GetInfo() override { return m_info; }

protected:
    Core::CEventProvider& GetValueChangedProvider() { return m_valueChanged; }
    Core::CEventProvider& GetBeginCaptureProvider() { return m_beginCapture; }
    Core::CEventProvider& GetEndCaptureProvider() { return m_endCapture; }

private:
    CParamInfo m_info;
    Core::TOwnershipWithClone<const Math::IConstant> m_constant;
    bool m_captured = false;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
};

} // namespace Zorvik::DataModel::Objects
