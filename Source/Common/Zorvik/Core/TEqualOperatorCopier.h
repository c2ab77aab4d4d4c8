#pragma once

namespace Zorvik::Core {

// Copies elements of a vector by assigning them one by one into constructed elements.
template <class T>
struct TEqualOperatorCopier {
    static void Copy(T* target, const T* source, int count)
    {
        for (int i = 0; i < count; ++i)
            target[i] = source[i];
    }
};

} // namespace Zorvik::Core
