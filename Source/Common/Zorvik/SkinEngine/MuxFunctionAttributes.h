#pragma once

#include "Zorvik/DataModel/Objects/MuxFunctions.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Math {
class IFunction;
template <class I> class TNFunctionsAggregate;
} // namespace Zorvik::Math

// How the multiple links of a model combine their sources, from their "mux_function" (letter
// case counts; an unknown text is no error).
namespace Zorvik::AppEngine {

// Curves: "+", "-", "/" or "*" make a new operation without operands, which the caller owns;
// anything else gives null (the link keeps its own).
Math::TNFunctionsAggregate<Math::IFunction>* ReadCurveMuxFunction(const Containers::IConstNamedAttributes& attributes);
// Parameters: the function of that name, the mean for any other text or none.
DataModel::Objects::MuxFunction ReadParamMuxFunction(const Containers::IConstNamedAttributes& attributes);

} // namespace Zorvik::AppEngine
