#pragma once

namespace Zorvik::Core {

// Makes an object follow a model object.
template <class T>
class TIConnect {
public:
    virtual void Connect(T* object) = 0;
    virtual ~TIConnect() = default;
};

} // namespace Zorvik::Core
