#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IUpdate.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/IParamTextViewer.h"
#include "Zorvik/DataModel/Objects/CParamDataToText.h"

namespace Zorvik::DataModel::Controls {

// The text of a parameter capture object (not owned), formatted by the formatter member
// (owners configure it directly). The text is refreshed on every change of the value, of the
// description and of the formatter, and notified only when it differs.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate {
public:
    explicit CBaseParamTextViewer(Objects::IConstCaptureParam* object = nullptr);
    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;
    ~CBaseParamTextViewer() override;

    // Follows a new object; null keeps the last text.
    virtual void SetCaptureObject(Objects::IConstCaptureParam* object);

    Objects::CParamDataToText& GetFormatter() { return m_formatter; }
    Objects::IConstCaptureParam* GetCaptureObject() const override { return m_captureObject; }

    // The current text, owned by the viewer; valid until the next change.
    const char* GetValue() const override { return m_text.GetString(); }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    // The parameter's own gesture state.
    bool IsCaptured() const override { return m_captureObject != nullptr && m_captureObject->IsCaptured(); }

    bool Update() override;
    void Disconnect() override { SetCaptureObject(nullptr); }

protected:
    // Takes a text that no value gave (typed text), without a notification.
    void StoreText(const char* text) { m_text = text; }
    void NotifyTextChanged() { m_valueChanged.Notify(); }

private:
    void UpdateText();
    void OnParamInfoChanged();

    Objects::CParamDataToText m_formatter{"%.1f", false, "{text_value} {unit}"};
    Core::CCharString m_text;
    Objects::IConstCaptureParam* m_captureObject = nullptr;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    Core::TCommand<Core::IUpdate> m_updateCommand{this, &Core::IUpdate::Update};
    Core::TCommand<Core::CEventProvider, void> m_beginCommand{&m_beginCapture, &Core::CEventProvider::Notify};
    Core::TCommand<Core::CEventProvider, void> m_endCommand{&m_endCapture, &Core::CEventProvider::Notify};
    Core::TCommand<CBaseParamTextViewer, void> m_infoCommand{this, &CBaseParamTextViewer::OnParamInfoChanged};
};

} // namespace Zorvik::DataModel::Controls
