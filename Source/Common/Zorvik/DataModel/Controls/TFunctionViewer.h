#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/IUpdate.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIConnect.h"

namespace Zorvik::DataModel::Controls {

// What curve and surface viewers share: a capture object (not owned) whose value changes
// raise the changed event and whose gesture events are relayed. The viewer gives its axes
// their descriptions in ConnectAxes and takes them back in DisconnectAxes.
template <class IViewer, class TObject>
class TFunctionViewer : public virtual IViewer,
                        public virtual Core::IUpdate,
                        public virtual Core::TIConnect<TObject>,
                        public virtual Core::IDisconnect {
public:
    TFunctionViewer() = default;
    TFunctionViewer(const TFunctionViewer&) = delete;
    TFunctionViewer& operator=(const TFunctionViewer&) = delete;

    // Derived viewers leave the object in their own destructor, while their axes still live.
    ~TFunctionViewer() override = default;

    virtual void SetCaptureObject(TObject* object)
    {
        if (m_captureObject != nullptr) {
            m_captureObject->GetValueChangedEvent()->RemoveListener(&m_valueCommand);
            m_captureObject->GetBeginCaptureEvent()->RemoveListener(&m_beginCommand);
            m_captureObject->GetEndCaptureEvent()->RemoveListener(&m_endCommand);
        }
        m_captureObject = object;
        if (object == nullptr) {
            DisconnectAxes();
            return;
        }
        object->GetValueChangedEvent()->AddListener(&m_valueCommand);
        object->GetBeginCaptureEvent()->AddListener(&m_beginCommand);
        object->GetEndCaptureEvent()->AddListener(&m_endCommand);
        ConnectAxes(*object);
    }

    TObject* GetCaptureObject() const override { return m_captureObject; }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    Core::IEventProvider* GetConfigChangedEvent() override { return &m_configChanged; }
    Core::IEventProvider* GetZoomChangedEvent() override { return &m_zoomChanged; }

    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    // The object's gesture state.
    bool IsCaptured() const override { return m_captureObject != nullptr && m_captureObject->IsCaptured(); }

    bool Update() override
    {
        m_changed.Notify();
        return true;
    }

    void Connect(TObject* object) override { SetCaptureObject(object); }
    void Disconnect() override { SetCaptureObject(nullptr); }

protected:
    virtual void ConnectAxes(TObject& object) = 0;
    virtual void DisconnectAxes() = 0;

    Core::CEventProvider m_changed;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    Core::CEventProvider m_configChanged;
    Core::CEventProvider m_zoomChanged;

private:
    TObject* m_captureObject = nullptr;
    Core::TCommand<Core::IUpdate> m_valueCommand{this, &Core::IUpdate::Update};
    Core::TCommand<Core::CEventProvider, void> m_beginCommand{&m_beginCapture, &Core::CEventProvider::Notify};
    Core::TCommand<Core::CEventProvider, void> m_endCommand{&m_endCapture, &Core::CEventProvider::Notify};
};

} // namespace Zorvik::DataModel::Controls
