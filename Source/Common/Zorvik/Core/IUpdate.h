#pragma once

namespace Zorvik::Core {

// Refreshes a view from its model.
class IUpdate {
public:
    virtual bool Update() = 0;
    virtual ~IUpdate() = default;
};

} // namespace Zorvik::Core
