#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/GUI/Widgets/CDropDownListWidgetBase.h"

namespace Zorvik::GUI::Widgets {

// A drop-down list whose every selection change is one event; its listeners read the new
// selection.
class CDropDownList : public CDropDownListWidgetBase {
public:
    class CDropDownListEventsHandler : public IDropDownListEventsHandler {
    public:
        void OnSelectionEndOk() override {}
        void OnSelectionChanged(int) override { m_selectionChanged.Notify(); }
        void OnSelectionEndCancel() override {}

        Core::CEventProvider m_selectionChanged;
    };

    Core::IEventProvider* GetSelectionChangedEvent() { return &m_eventsHandler.m_selectionChanged; }
    IDropDownListEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }

private:
    CDropDownListEventsHandler m_eventsHandler;
};

} // namespace Zorvik::GUI::Widgets
