/*
 * Connects the widget's graphics when it is constructed and disconnects them when it is destroyed.
 */
#include "Zorvik/SkinEngine/UI/CInternalSkinLightWidget.h"

namespace Zorvik::AppEngine {

CInternalSkinLightWidget::CInternalSkinLightWidget()
{
    ConnectGraphics();
}

CInternalSkinLightWidget::~CInternalSkinLightWidget()
{
    DisconnectGraphics();
}

} // namespace Zorvik::AppEngine
