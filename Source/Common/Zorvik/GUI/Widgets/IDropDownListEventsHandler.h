#pragma once

// What a drop-down list tells about the selection of its control.
class IDropDownListEventsHandler {
public:
    // The user accepted a choice in the opened list.
    virtual void OnSelectionEndOk() = 0;
    // The selected item, or -1 when none is selected.
    virtual void OnSelectionChanged(int index) = 0;
    // The user left the list without a choice.
    virtual void OnSelectionEndCancel() = 0;
    virtual ~IDropDownListEventsHandler() = default;
};
