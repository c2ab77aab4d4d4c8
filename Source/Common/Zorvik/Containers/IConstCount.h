/*
 * Read-only element count, used as a virtual base by the vector interfaces.
 */
#pragma once

namespace Zorvik::Containers {

class IConstCount {
public:
    virtual int GetCount() const = 0;
    virtual ~IConstCount() = default;
};

} // namespace Zorvik::Containers
