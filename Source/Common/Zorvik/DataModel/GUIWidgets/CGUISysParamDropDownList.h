#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Controls/CParamTextViewer.h"
#include "Zorvik/GUI/Widgets/CDropDownListWidgetBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A drop-down list bound to a parameter (not owned): item i of n stands for the position
// i / (n - 1) (a single item for position 0), the selection follows the parameter, and a
// user's choice writes the item's value inside one edit bracket. With items from the
// parameter, the items are the formatter's texts of the positions' values.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase {
public:
    CGUISysParamDropDownList(Objects::ICaptureParam* param, bool itemsFromParameter);
    ~CGUISysParamDropDownList() override;

    Controls::CParamControl& GetControl() { return m_control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
    // Rebuilds the items from the parameter (with items from the parameter, once created).
    void UpdateItems();
    // Selects the item of the current value, then redraws.
    void Invalidate() override;
    using CDropDownListWidgetBase::Invalidate;

    bool CreateInWidget(GUI::IWidget& parent) override;
    IDropDownListEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }

private:
    class CGUISysParamDropDownListEventsHandler : public IDropDownListEventsHandler {
    public:
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& list) : m_list(list) {}
        void OnSelectionEndOk() override;
        void OnSelectionChanged(int index) override;
        void OnSelectionEndCancel() override;

        bool enabled = true;

    private:
        CGUISysParamDropDownList& m_list;
    };

    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_textViewer;
    Core::TCommand<CGUISysParamDropDownList, void> m_updateListener;
    Core::TCommand<CGUISysParamDropDownList, void> m_positionListener;
    CGUISysParamDropDownListEventsHandler m_eventsHandler;
    const bool m_itemsFromParameter;
};

} // namespace Zorvik::DataModel::GUIWidgets
