#pragma once

namespace Zorvik::GUI {

// An object that adopted something it does not own (a foreign window) and can give it back.
class IObjectAdapter {
public:
    // Gives the adopted object back as it was before.
    virtual void Detach() = 0;
    virtual ~IObjectAdapter() = default;
};

} // namespace Zorvik::GUI
