#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

// How a property of an object is published as a capture value: booleans, integers and numbers
// as parameters (double), texts as strings.
namespace Zorvik::DataModel::CaptureValueConversions {

inline double ToPublished(bool value) { return value ? 1.0 : 0.0; }
inline double ToPublished(int value) { return static_cast<double>(value); }
inline double ToPublished(float value) { return static_cast<double>(value); }
inline double ToPublished(double value) { return value; }
inline const char* ToPublished(const char* value) { return value; }

// False when the value has no property value: the write is then skipped.
inline bool FromPublished(double value, bool& property)
{
    // Any number but 0 is true; NaN, which compares unequal to everything, is false.
    property = !std::isnan(value) && value != 0.0;
    return true;
}

inline bool FromPublished(double value, int& property)
{
    // Toward zero, saturated to the int range; a NaN has no integer and writes nothing.
    if (std::isnan(value))
        return false;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        property = std::numeric_limits<int>::max();
    else if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        property = std::numeric_limits<int>::min();
    else
        property = static_cast<int>(value);
    return true;
}

inline bool FromPublished(double value, float& property)
{
    // The nearest float; a NaN is no value for a single-precision property (opacities, flexes,
    // ratios) and writes nothing.
    if (std::isnan(value))
        return false;
    property = static_cast<float>(value);
    return true;
}

// Enumerations are written as integers.
template <class E>
    requires std::is_enum_v<E>
bool FromPublished(double value, E& property)
{
    int number = 0;
    if (!FromPublished(value, number))
        return false;
    property = static_cast<E>(number);
    return true;
}

inline bool FromPublished(double value, double& property)
{
    property = value;
    return true;
}

inline bool FromPublished(const char* value, const char*& property)
{
    property = value;
    return true;
}

} // namespace Zorvik::DataModel::CaptureValueConversions
