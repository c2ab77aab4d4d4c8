/*
 * Passes the held control to the text box base in both roles; typed text waits, since change on
 * type is off.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Objects::ICaptureParam* param) : CTextEditBoxBase(m_held, m_held)
{
    if (param != nullptr)
        m_held.Connect(param);
    SetChangeOnType(false);
}

} // namespace Zorvik::DataModel::GUIWidgets
