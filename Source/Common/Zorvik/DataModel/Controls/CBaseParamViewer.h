#pragma once

#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Core/IUpdate.h"
#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"
#include "Zorvik/DataModel/Controls/IParamViewer.h"

namespace Zorvik::DataModel::Controls {

// A parameter capture object (not owned) seen as a position through the mapping. The
// position follows the parameter's value changes and every change of the mapping; the
// parameter's gesture is mirrored in GetParamCapture.
class CBaseParamViewer : public CParamViewerConfig, public virtual IParamViewer, public virtual Core::IUpdate {
public:
    explicit CBaseParamViewer(Objects::IConstCaptureParam* object = nullptr);
    ~CBaseParamViewer() override;

    // Follows a new object (null: none) and takes its description.
    void SetCaptureObject(Objects::IConstCaptureParam* object);

    Objects::IConstCaptureParam* GetCaptureObject() const override { return m_captureObject; }
    double GetPosition() const override { return m_position; }
    Core::IConstCapture& GetParamCapture() override { return m_paramCapture; }
    Core::IEventProvider* GetPositionChangedEvent() override { return &m_positionChanged; }

    // The gesture of the control that embeds this viewer.
    Core::IEventProvider* GetBeginCaptureEvent() override { return m_ownCapture.GetBeginCaptureEvent(); }
    Core::IEventProvider* GetEndCaptureEvent() override { return m_ownCapture.GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_ownCapture.IsCaptured(); }

    bool Update() override;
    // Leaves the capture object.
    void Disconnect() override { SetCaptureObject(nullptr); }

protected:
    // Recomputes the position of the parameter's value; notifies when it moved.
    virtual void UpdatePosition();
    Core::CCapture m_ownCapture;
    Core::CCapture m_paramCapture;

private:
    double m_position = 0.0;
    Objects::IConstCaptureParam* m_captureObject = nullptr;
    Core::CEventProvider m_positionChanged;
    Core::TCommand<Core::IUpdate> m_updateCommand{this, &Core::IUpdate::Update};
    Core::TCommand<Core::CCapture, void> m_mirrorBeginCommand{&m_paramCapture, &Core::CCapture::BeginCapture};
    Core::TCommand<Core::CCapture, void> m_mirrorEndCommand{&m_paramCapture, &Core::CCapture::EndCapture};
    Core::TCommand<CBaseParamViewer, void> m_configCommand{this, &CBaseParamViewer::UpdatePosition};
};

} // namespace Zorvik::DataModel::Controls
