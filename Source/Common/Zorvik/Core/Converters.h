#pragma once

// Converters choose what an element of a container shows through a view or an iterator:
// Convert returns a reference for item views and a value for value views.
namespace Zorvik::Core {

// The element itself.
template <class T>
struct TIdentityConverter {
    static T& Convert(T& element) { return element; }
    static const T& Convert(const T& element) { return element; }
};

// A pointer element shown as the object it points to.
template <class T>
struct TPointerToRefConverter {
    static T& Convert(T* element) { return *element; }
};

// A pointer element shown as a copy of the object it points to.
template <class T>
struct TPointerToValueConverter {
    static T Convert(const T* element) { return *element; }
};

} // namespace Zorvik::Core
