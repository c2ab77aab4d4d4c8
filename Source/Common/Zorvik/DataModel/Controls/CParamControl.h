#pragma once

#include "Zorvik/Core/CEnable.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Controls/CBaseParamViewer.h"
#include "Zorvik/DataModel/Controls/IParamControl.h"

namespace Zorvik::DataModel::Controls {

// Edits a parameter capture object (not owned) through positions. The shown position is not
// set by SetPosition: it follows the value the parameter took, through its value event.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<Objects::ICaptureParam> {
public:
    explicit CParamControl(Objects::ICaptureParam* object = nullptr);

    void SetPosition(double position) override;
    void ResetToDefault() override;
    Core::ICapture& GetParamCaptureControl() override { return m_paramCapture; }
    void EnableFineMode(bool enable) override;
    bool IsFineModeEnabled() const override { return m_fineMode; }
    void SetFineModeFactor(std::int32_t factor) override;
    std::int32_t GetFineModeFactor() const override { return m_fineModeFactor; }
    Objects::ICaptureParam* GetWritableCaptureObject() const override { return m_writableObject; }
    double GetLargeStepFactor() const override { return m_largeStepFactor; }

    // The own gesture, forwarded to the parameter when it starts or ends; the enabled state
    // is not consulted.
    void BeginCapture() override;
    void EndCapture() override;

    bool IsEnabled() const override { return m_enable.IsEnabled(); }
    Core::IEventProvider* GetEnableChangedEvent() override { return m_enable.GetEnableChangedEvent(); }
    void Enable(bool enable) override { m_enable.Enable(enable); }

    void Connect(Objects::ICaptureParam* object) override;
    void Disconnect() override;

private:
    Core::CEnable m_enable;
    Objects::ICaptureParam* m_writableObject;
    const double m_largeStepFactor = 5.0;
    std::int32_t m_fineModeFactor = 10;
    bool m_fineMode = false;
};

} // namespace Zorvik::DataModel::Controls
