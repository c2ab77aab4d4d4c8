#include "Platform/Backends/X11/CX11DragInput.h"

#include "Platform/Backends/X11/CX11Display.h"

namespace Platform::X11 {

CX11DragInput& CX11DragInput::GetInstance()
{
    static CX11DragInput input;
    return input;
}

bool CX11DragInput::BeginDragInput()
{
    CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
    return connection != nullptr && connection->BeginDrag();
}

bool CX11DragInput::NextDragInput(DRAGINPUT& input)
{
    CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
    return connection != nullptr && connection->ReadDragInput(input);
}

void CX11DragInput::EndDragInput()
{
    if (CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection())
        connection->EndDrag();
}

void CX11DragInput::ShowDragImage(const DRAGIMAGE& image)
{
    if (CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection())
        connection->ShowDragImage(image);
}

DWORD CX11DragInput::DragOverOutside(IDataObject* data, POINT point, DWORD okEffects)
{
    CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
    return connection != nullptr ? connection->DragOverOutside(data, point, okEffects) : DROPEFFECT_NONE;
}

DWORD CX11DragInput::DropOutside()
{
    CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
    return connection != nullptr ? connection->DropOutside() : DROPEFFECT_NONE;
}

void CX11DragInput::LeaveOutside()
{
    if (CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection())
        connection->LeaveOutside();
}

} // namespace Platform::X11
