#pragma once

#include "Zorvik/Core/THolder.h"
#include "Zorvik/DataModel/CCaptureText.h"
#include "Zorvik/GUI/Widgets/CTooltipBase.h"

namespace Zorvik::GUI::Widgets {

// A tip with a fixed text of its own, empty until set.
class CTooltip : public Core::THolder<DataModel::CCaptureText>, public CTooltipBase {
public:
    explicit CTooltip(int style = 0) : CTooltipBase(m_held, style) {}

    void SetText(const char* text) { m_held.SetValue(text); }
};

} // namespace Zorvik::GUI::Widgets
