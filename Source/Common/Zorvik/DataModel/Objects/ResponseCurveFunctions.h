#pragma once

namespace Zorvik::Math {
class IFunction;
}

namespace Zorvik::DataModel::Objects {

// The forward and inverse shaping functions of a response-curve number: shared library
// instances that the caller never deletes. 3, 6, 9 and every number above 12 are linear.
void GetResponseCurveFunctions(unsigned int curve, Math::IFunction*& forward, Math::IFunction*& inverse);

} // namespace Zorvik::DataModel::Objects
