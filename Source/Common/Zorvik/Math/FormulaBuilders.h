#pragma once

#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IConstant.h"
#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Math/TIParametrizedFunction.h"

// The formula language's entry points. Each returns a new object that the caller owns, or null
// when the text is null, holds a lexical or syntax error, or names anything the builder cannot
// build (strings and dates always fail).
namespace Zorvik::Math {

// Numbers, "pi", operators and the library functions.
IConstant* BuildConstantFormula(const char* text);
// As constants, with the named variable as the argument.
IFunction* BuildFunctionFormula(const char* text, const char* variableName);

// As the plain builders, with every other name a parameter to set by name.
TIParametrizedFunction<IConstant>* BuildParametrizedConstantFormula(const char* text);
TIParametrizedFunction<IFunction>* BuildParametrizedFunctionFormula(const char* text, const char* variableName);
TIParametrizedFunction<IBinaryFunction>* BuildParametrizedBinaryFunctionFormula(const char* text,
                                                                                const char* xName,
                                                                                const char* yName);

} // namespace Zorvik::Math
