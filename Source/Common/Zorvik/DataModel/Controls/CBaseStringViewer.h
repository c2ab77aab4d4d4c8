#pragma once

#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::DataModel::Controls {

// Stands in front of a string capture object (not owned) as a read-only one: its text, its
// description and its value changes. The capture state is the own gesture of a control.
class CBaseStringViewer : public virtual Objects::IConstCaptureString {
public:
    explicit CBaseStringViewer(Objects::IConstCaptureString* object = nullptr);
    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;
    ~CBaseStringViewer() override;

    // Follows a new object; the value-changed event is raised only when the new text differs
    // from the old one (no object counts as the empty text).
    void SetCaptureObject(Objects::IConstCaptureString* object);
    Objects::IConstCaptureString* GetCaptureObject() const { return m_captureObject; }

    // The object's text; null while unconnected.
    const char* GetValue() const override;
    const Objects::IConstStringInfo& GetInfo() const override;
    Objects::IConstStringInfo& GetInfo() override;
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }

    Core::IEventProvider* GetBeginCaptureEvent() override { return m_ownCapture.GetBeginCaptureEvent(); }
    Core::IEventProvider* GetEndCaptureEvent() override { return m_ownCapture.GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_ownCapture.IsCaptured(); }

protected:
    // Only a control changes it.
    Core::CCapture m_ownCapture;

private:
    Core::CEventProvider m_valueChanged;
    Objects::IConstCaptureString* m_captureObject = nullptr;
    Core::TCommand<Core::CEventProvider, void> m_valueCommand{&m_valueChanged, &Core::CEventProvider::Notify};
    Objects::CStringInfo m_info;
};

} // namespace Zorvik::DataModel::Controls
