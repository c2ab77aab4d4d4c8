/*
 * Passes the held string control to the text box base in both roles, with change on type switched
 * on.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(Objects::ICaptureString* string) : CTextEditBoxBase(m_held, m_held)
{
    if (string != nullptr)
        m_held.Connect(string);
    SetChangeOnType(true);
}

} // namespace Zorvik::DataModel::GUIWidgets
