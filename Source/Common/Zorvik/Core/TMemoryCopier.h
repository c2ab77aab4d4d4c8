#pragma once

#include <cstring>
#include <type_traits>

namespace Zorvik::Core {

// Copies elements of a vector by copying their bytes (characters and scalars).
template <class T>
struct TMemoryCopier {
    static_assert(std::is_trivially_copyable_v<T>, "byte copies need trivially copyable elements");

    static void Copy(T* target, const T* source, int count)
    {
        if (count > 0)
            std::memcpy(target, source, static_cast<size_t>(count) * sizeof(T));
    }
};

} // namespace Zorvik::Core
