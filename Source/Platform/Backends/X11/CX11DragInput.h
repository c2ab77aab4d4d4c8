#pragma once

#include "Platform/DragDrop/DragDrop.h"

namespace Platform::X11 {

// The input of a drag loop run by a thread that shows windows on the display: its connection
// grabs the pointer and the keyboard for the loop. A thread without a connection has no input,
// and its drags cancel.
class CX11DragInput final : public IDragInputProvider {
public:
    static CX11DragInput& GetInstance();

    bool BeginDragInput() override;
    bool NextDragInput(DRAGINPUT& input) override;
    void EndDragInput() override;
    void ShowDragImage(const DRAGIMAGE& image) override;
    DWORD DragOverOutside(IDataObject* data, POINT point, DWORD okEffects) override;
    DWORD DropOutside() override;
    void LeaveOutside() override;
};

} // namespace Platform::X11
