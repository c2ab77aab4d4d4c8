/*
 * Gives the text drawer the system's window colours before connecting it, so it starts with usable
 * defaults, and disconnects it while the drawer and its text still exist.
 */
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"

#include "Zorvik/GUI/GUIFunctions.h"

namespace Zorvik::GUI::LightWidgets {

namespace {
// Kinds of the toolkit's system colours.
constexpr int kWindowColor = 3;
constexpr int kWindowTextColor = 0;
} // namespace

CTextLightWidget::CTextLightWidget(bool transparent)
{
    m_drawer.SetTransparent(transparent);
    m_drawer.SetBackgroundColor(GetSystemColor(kWindowColor));
    m_drawer.SetTextColor(GetSystemColor(kWindowTextColor));
    ConnectGraphics();
}

CTextLightWidget::~CTextLightWidget()
{
    DisconnectGraphics();
}

} // namespace Zorvik::GUI::LightWidgets
