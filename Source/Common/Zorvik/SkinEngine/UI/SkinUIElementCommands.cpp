/*
 * Undoes at an element's end what its start opened, choosing the closing steps by the element's
 * end kind. Levels are closed innermost first, and a chain stops at the first step that fails.
 */
#include "Zorvik/SkinEngine/UI/SkinUIElementCommands.h"

namespace Zorvik::AppEngine {

bool CloseElement(CSkinUIElementsHandler& handler, EElementEnd end)
{
    switch (end) {
    case EElementEnd::kNone:
    case EElementEnd::kNothing:
        return true;
    case EElementEnd::kWidget:
        return handler.CloseContainer() && handler.CloseCell();
    case EElementEnd::kCell:
        return handler.CloseCell();
    case EElementEnd::kWindow:
        // A nested window has no open list of its own to pop. Otherwise the list goes before the
        // container and cell levels are closed.
        if (!handler.IsNested())
            handler.PopOpenList();
        return handler.CloseContainer() && handler.CloseCell() && handler.CloseContainer() && handler.CloseCell();
    case EElementEnd::kTable:
        return handler.CloseTable();
    case EElementEnd::kTableRow:
        return handler.CloseTextStyle();
    case EElementEnd::kSvg:
        return handler.EndSvg();
    case EElementEnd::k3DObject:
        return handler.Close3DContainer();
    case EElementEnd::k3DView:
        // The reverse of StartView3D, which pushes the 3-D container before the native widget is
        // opened.
        return handler.Close3DContainer() && handler.CloseContainer() && handler.CloseCell();
    case EElementEnd::kPopupMenu:
        return handler.ClosePopupMenu();
    case EElementEnd::kMenuItem:
        return handler.CloseMenuItem();
    case EElementEnd::kCollection:
        return handler.EndCollection();
    case EElementEnd::kForEach:
        return handler.EndForEach();
    }
    return true;
}

bool CElementEndCommand::Execute()
{
    const bool result = CloseElement(m_handler, m_end);
    // Runs even when closing failed, to balance the BeginElement call of the bracketed start
    // command.
    m_handler.EndElement();
    return result;
}

} // namespace Zorvik::AppEngine
