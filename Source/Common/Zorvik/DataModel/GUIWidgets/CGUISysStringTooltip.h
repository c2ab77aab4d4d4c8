#pragma once

#include "Zorvik/Core/THolder.h"
#include "Zorvik/DataModel/Controls/CStringViewer.h"
#include "Zorvik/GUI/Widgets/CTooltipBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A tip showing the text of a string object, connected now or later through the viewer.
class CGUISysStringTooltip : public Core::THolder<Controls::CStringViewer>, public GUI::Widgets::CTooltipBase {
public:
    explicit CGUISysStringTooltip(Objects::IConstCaptureString* string = nullptr, int style = 0)
        : CTooltipBase(m_held, style)
    {
        if (string != nullptr)
            m_held.Connect(string);
    }

    Controls::CStringViewer& GetStringViewer() { return m_held; }
};

} // namespace Zorvik::DataModel::GUIWidgets
