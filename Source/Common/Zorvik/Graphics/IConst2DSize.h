#pragma once

namespace Zorvik::Graphics {

// The size of something drawn.
class IConst2DSize {
public:
    virtual ~IConst2DSize() = default;
};

} // namespace Zorvik::Graphics
