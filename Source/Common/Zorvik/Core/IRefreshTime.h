#pragma once

namespace Zorvik::Core {

// The refresh period of a polling object, in milliseconds.
class IRefreshTime {
public:
    virtual void SetRefreshTime(int milliseconds) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() = default;
};

} // namespace Zorvik::Core
