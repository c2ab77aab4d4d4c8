#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Objects::ICaptureString* string)
    : CFineEditToolWindow(std::make_unique<CGUISysStringEditBox>(string), string),
      m_editBox(static_cast<CGUISysStringEditBox&>(GetEditBox()))
{
}

} // namespace Zorvik::DataModel::GUIWidgets
