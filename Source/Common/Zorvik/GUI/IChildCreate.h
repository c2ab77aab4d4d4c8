#pragma once

namespace Zorvik::GUI {

class IWindow;
class IWidget;
class ILightWidget;

// An object that creates its own native window inside a parent; each answers whether it did.
class IChildCreate {
public:
    virtual bool CreateInWindow(IWindow& window) = 0;
    virtual bool CreateInWidget(IWidget& parent) = 0;
    // Inside the native window that hosts the light widget.
    virtual bool CreateInLightWidget(ILightWidget& lightWidget) = 0;
    virtual ~IChildCreate() = default;
};

} // namespace Zorvik::GUI
