#pragma once

#include "Zorvik/Math/TFunction.h"

namespace Zorvik::Math::Testing {

// A caller-owned copy of a library function's shared instance.
template <double (*F)(double)>
IFunction* Library()
{
    return TFunction<F>::GetInstance()->Clone();
}

} // namespace Zorvik::Math::Testing
