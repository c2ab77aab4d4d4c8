#pragma once

namespace Zorvik::GUI {

// What a check box tells its owner about a click, after the control has toggled.
class IButtonEventsHandler {
public:
    virtual void OnClick() = 0;
    virtual ~IButtonEventsHandler() = default;
};

} // namespace Zorvik::GUI
