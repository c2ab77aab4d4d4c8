/*
 * Keeps a parameter's enumeration formatter in step with a text of value names and with the
 * parameter's minimum. A new text rebuilds the entries and installs a formatter; a change of the
 * description rebuilds them only if the first value moved. The description merely borrows the
 * formatters, so Disconnect has to run before they are destroyed.
 */
#include "Zorvik/DataModel/Objects/CParamTextEnumValueBuilderString.h"

#include <climits>
#include <cmath>

namespace Zorvik::DataModel::Objects {

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* param, IParamValueToText* fallback)
    : m_enumToText("", 0),
      m_fallback(fallback),
      m_param(param),
      m_descriptionChanged(this, &CParamTextEnumValueBuilderString::OnDescriptionChanged)
{
    if (m_param == nullptr)
        return;
    if (m_fallback != nullptr)
        m_param->SetValueToText(m_fallback, 0);
    // Connected after the fallback is installed, so that installation does not call back into this
    // object.
    m_param->GetChangedEvent()->Connect(&m_descriptionChanged);
}

CParamTextEnumValueBuilderString::~CParamTextEnumValueBuilderString()
{
    Disconnect();
    delete m_fallback;
}

void CParamTextEnumValueBuilderString::Disconnect()
{
    if (m_param == nullptr)
        return;
    IParamInfo* param = m_param;
    // Cleared first and the listener removed next, so the SetValueToText below cannot call back
    // here. A second Disconnect returns at once.
    m_param = nullptr;
    param->GetChangedEvent()->RemoveListener(&m_descriptionChanged);
    const IParamValueToText* installed = param->GetValueToText();
    if (installed == &m_enumToText || (installed != nullptr && installed == m_fallback))
        param->SetValueToText(installed->Clone(), 1);
}

void CParamTextEnumValueBuilderString::SetText(const char* text)
{
    // Rebuilt before the text is stored, so the text's listeners already see the entries.
    RebuildTexts(text);
    CCaptureString::SetText(text);
}

void CParamTextEnumValueBuilderString::RebuildTexts(const char* text)
{
    if (m_param == nullptr)
        return;
    // The entries and first value are updated before installation. The notification from
    // SetValueToText reaches OnDescriptionChanged, which then finds the first value unchanged and
    // stops.
    m_enumToText.SetTexts(text, GetFirstValue());
    const bool empty = text == nullptr || *text == '\0';
    if (empty && m_fallback != nullptr)
        m_param->SetValueToText(m_fallback, 0);
    else
        m_param->SetValueToText(&m_enumToText, 0);
}

void CParamTextEnumValueBuilderString::OnDescriptionChanged()
{
    if (m_param == nullptr)
        return;
    const int first = GetFirstValue();
    if (first != m_enumToText.GetFirstValue())
        m_enumToText.SetTexts(GetValue(), first);
}

int CParamTextEnumValueBuilderString::GetFirstValue() const
{
    const double min = m_param->GetMin();
    if (std::isnan(min))
        return 0;
    // For example, 2.5 becomes 3.0 and -2.5 becomes -3.0 before truncation. The limits are tested
    // as doubles because converting an out-of-range double to int is undefined.
    const double rounded = std::trunc(min >= 0.0 ? min + 0.5 : min - 0.5);
    if (rounded <= INT_MIN)
        return INT_MIN;
    return rounded >= INT_MAX ? INT_MAX : static_cast<int>(rounded);
}

} // namespace Zorvik::DataModel::Objects
