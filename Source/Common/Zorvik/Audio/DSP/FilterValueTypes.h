#pragma once

#include "Zorvik/Core/IRefCountItem.h"

namespace Zorvik::Math {
class IFunction;
class IBinaryFunction;
} // namespace Zorvik::Math

namespace Zorvik::DataModel::Objects {
class IDynamicPropertyValue;
}

namespace Zorvik::Audio::DSP {

// Kinds of a filter's input and output objects, in the order every kind-indexed operation uses.
enum FilterObjectKind {
    kKindParams = 0,
    kKindStrings = 1,
    kKindCurves = 2,
    kKindSurfaces = 3,
    kKindCustomProperties = 4,
    kFilterObjectKindsCount = 5
};

// The shared items through which input values other than parameters reach a filter. Once
// shared, an item's value never changes.
using StringItem = Core::IRefCountItem<const char*>;
using CurveItem = Core::IRefCountItem<const Math::IFunction*>;
using SurfaceItem = Core::IRefCountItem<const Math::IBinaryFunction*>;
using CustomPropertyItem = Core::IRefCountItem<const DataModel::Objects::IDynamicPropertyValue*>;

} // namespace Zorvik::Audio::DSP
