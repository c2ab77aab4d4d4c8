/*
 * Keeps the formatted text of a parameter's current value. Changes of the value, the description
 * and the formatter all end in UpdateText, which formats afresh and notifies only if the text
 * differs. The parameter's gesture events are passed on directly.
 */
#include "Zorvik/DataModel/Controls/CBaseParamTextViewer.h"

#include <memory>

namespace Zorvik::DataModel::Controls {

CBaseParamTextViewer::CBaseParamTextViewer(Objects::IConstCaptureParam* object)
{
    SetCaptureObject(object);
    // Only a parameter known at construction picks the whole-number format for its type.
    if (object != nullptr) {
        const int type = object->GetInfo().GetType();
        if (type == 0 || type == 1 || type == 3)
            m_formatter.SetNumberFormat("%.0f");
    }
    m_formatter.GetChangedEvent()->AddListener(&m_updateCommand);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    // Not virtual here: a derived part is gone already.
    CBaseParamTextViewer::SetCaptureObject(nullptr);
    m_formatter.GetChangedEvent()->RemoveListener(&m_updateCommand);
}

void CBaseParamTextViewer::SetCaptureObject(Objects::IConstCaptureParam* object)
{
    if (m_captureObject != nullptr) {
        m_captureObject->GetValueChangedEvent()->RemoveListener(&m_updateCommand);
        m_captureObject->GetBeginCaptureEvent()->RemoveListener(&m_beginCommand);
        m_captureObject->GetEndCaptureEvent()->RemoveListener(&m_endCommand);
        m_captureObject->GetInfo().GetChangedEvent()->RemoveListener(&m_infoCommand);
    }
    m_captureObject = object;
    if (object == nullptr)
        return;
    object->GetValueChangedEvent()->AddListener(&m_updateCommand);
    object->GetBeginCaptureEvent()->AddListener(&m_beginCommand);
    object->GetEndCaptureEvent()->AddListener(&m_endCommand);
    object->GetInfo().GetChangedEvent()->AddListener(&m_infoCommand);
    // m_captureObject must already be the new object here, since a formatter notification during
    // the assignment can run UpdateText. The description is assigned before the explicit refresh
    // so that the text is formatted with it.
    m_formatter.AssignParamInfo(object->GetInfo());
    UpdateText();
}

bool CBaseParamTextViewer::Update()
{
    UpdateText();
    return true;
}

void CBaseParamTextViewer::OnParamInfoChanged()
{
    if (m_captureObject != nullptr)
        m_formatter.AssignParamInfo(m_captureObject->GetInfo());
    Update();
}

void CBaseParamTextViewer::UpdateText()
{
    if (m_captureObject == nullptr)
        return;
    char* text = nullptr;
    m_formatter.ValueToText(m_captureObject->GetValue(), text);
    // Owns the new buffer, so the early return below frees it; release hands it over to m_text
    // only when the text is replaced.
    std::unique_ptr<char[]> owned(text);
    // A null result counts as the empty text. Values that format alike raise no event: under
    // "%.1f", 0.52 and 0.54 both give 0.5.
    if (m_text == (text != nullptr ? text : ""))
        return;
    m_text.Attach(owned.release());
    m_valueChanged.Notify();
}

} // namespace Zorvik::DataModel::Controls
