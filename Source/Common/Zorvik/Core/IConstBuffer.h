#pragma once

#include <cstddef>

namespace Zorvik::Core {

// A read-only block of bytes.
class IConstBuffer {
public:
    virtual const void* GetData() = 0;
    virtual std::size_t GetSize() = 0;
    virtual ~IConstBuffer() = default;
};

} // namespace Zorvik::Core
