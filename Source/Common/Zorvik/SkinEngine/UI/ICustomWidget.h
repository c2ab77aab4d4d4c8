#pragma once

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

class IAppGuiConnect;
class ICustomWidgetGraphics;
class ICustomWidgetKeyboardHandler;
class ICustomWidgetMouseHandler;

// A widget that a host's factory makes for a skin element. It is connected to the skin's model
// once the model is linked, draws through its graphics and may take keys and mouse events. The
// getters may answer differently over time: the skin asks again at every use.
class ICustomWidget {
public:
    // Where the widget reports from now on (null: nowhere); answers the previous log.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // Looks up the model objects the widget works on; false when it cannot work.
    virtual bool Connect(IAppGuiConnect& connection) = 0;
    // Lets go of what Connect took.
    virtual void Disconnect() = 0;
    // Each null when the widget has no such part; not owned by the caller.
    virtual ICustomWidgetGraphics* GetGraphics() = 0;
    virtual ICustomWidgetKeyboardHandler* GetKeyboardHandler() = 0;
    virtual ICustomWidgetMouseHandler* GetMouseHandler() = 0;
    virtual ~ICustomWidget() = default;
};

} // namespace Zorvik::AppEngine
