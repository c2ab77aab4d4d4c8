#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Controls/CBaseParamTextViewer.h"
#include "Zorvik/DataModel/Controls/IParamTextControl.h"

namespace Zorvik::DataModel::Controls {

// A parameter's text that typed text changes: the text is parsed, clamped into the range and
// written; text that does not parse leaves the parameter and gives way to its value's text.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<Objects::ICaptureParam> {
public:
    explicit CParamTextControl(Objects::ICaptureParam* object = nullptr);

    // Null counts as the empty text.
    void SetValue(const char* text) override;
    void BeginCapture() override;
    void EndCapture() override;

    // The first value written from now on begins the gesture (not owned; null for none), which
    // the next call ends: an edit that writes nothing tells nobody of a gesture.
    void SetWriteGesture(Core::ICapture* gesture);

    Objects::ICaptureParam* GetWritableCaptureObject() const override { return m_writableObject; }
    void Connect(Objects::ICaptureParam* object) override;
    void Disconnect() override;

private:
    void EndWriteGesture();

    Objects::ICaptureParam* m_writableObject;
    Core::ICapture* m_writeGesture = nullptr;
    bool m_writeGestureBegun = false;
};

} // namespace Zorvik::DataModel::Controls
