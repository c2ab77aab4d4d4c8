#pragma once

namespace Zorvik::Core {

// Copies elements of a vector through their Assign operation, for element classes that offer
// a full assignment under that name instead of an assignment operator (descriptions).
template <class T>
struct TAssignCopier {
    static void Copy(T* target, const T* source, int count)
    {
        for (int i = 0; i < count; ++i)
            target[i].Assign(source[i]);
    }
};

} // namespace Zorvik::Core
