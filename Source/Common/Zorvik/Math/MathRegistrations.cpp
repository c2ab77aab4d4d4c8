// The factories of every math class, registered while the module loads so that stored
// functions, constants and swept series can be re-created from their class GUIDs.

#include "Zorvik/Math/CBinaryFunctionComposition.h"
#include "Zorvik/Math/CBinaryFunctionProxy.h"
#include "Zorvik/Math/CBinaryFunctionsCombination.h"
#include "Zorvik/Math/CConstant.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantComposition.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CConstantsCombination.h"
#include "Zorvik/Math/CFunctionProxy.h"
#include "Zorvik/Math/CFunctionsCombination.h"
#include "Zorvik/Math/CFunctionsComposition.h"
#include "Zorvik/Math/CSweptCurvesFunction.h"
#include "Zorvik/Math/CSweptValues.h"
#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Math/TFunctionsOperation.h"
#include "Zorvik/Runtime/TStaticFactory.h"

namespace Zorvik::Runtime {

using namespace Zorvik::Math;

// An explicit instantiation definition instantiates the template's members, static data included,
// although no code here names them. The first argument is the class to create and the second is
// the interface it is offered under, so the two must stay a matching pair.
template struct TStaticFactory<CConstantFunction, IFunction>;
template struct TStaticFactory<CConstantBinaryFunction, IBinaryFunction>;
// These four join curves point by point into another curve. They take two-argument library
// functions yet are listed under IFunction; the same four functions come back further down in
// TBinaryFunction, as surfaces with class GUIDs of their own.
template struct TStaticFactory<TFunctionsOperation<&FunctionsLibrary::Sum>, IFunction>;
template struct TStaticFactory<TFunctionsOperation<&FunctionsLibrary::Product>, IFunction>;
template struct TStaticFactory<TFunctionsOperation<&FunctionsLibrary::Difference>, IFunction>;
template struct TStaticFactory<TFunctionsOperation<&FunctionsLibrary::Division>, IFunction>;
// One entry for each specialization of FunctionClassGUID in TFunction.h. The function pointer is
// part of the type, so each line names a separate class although they share one template. When a
// function is added, the GUID there and the entry here belong together: without the entry, a curve
// could be built and stored but would have no factory in this list to re-create it.
template struct TStaticFactory<TFunction<&FunctionsLibrary::Abs>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Ceil>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Cos>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Cosh>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Exp>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Floor>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::FromdB>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Identity>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Log>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Negate>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormExp1>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormExp2>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormExp3>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormExp>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormLog1>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormLog2>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormLog3>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormLog>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormSymSquare>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::NormSymSquareRoot>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Not>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Round>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::SignedSquare>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::SignedSquareRoot>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Sin>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Sinh>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Square>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::SquareRoot>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Tan>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::Tanh>, IFunction>;
template struct TStaticFactory<TFunction<&FunctionsLibrary::TodB>, IFunction>;
// A bare number is an IConstant. Numbers that act as curves or surfaces use the two classes at the
// top of the list, matching the Leaf types of TFormulaKind.
template struct TStaticFactory<CConstant, IConstant>;
// Listed as a curve because it is evaluated at one argument, the time offset. The factory only has
// to make an empty series; the points, the timeline state and the default value come from
// DeSerializeFrom.
template struct TStaticFactory<CSweptValues, IFunction>;
template struct TStaticFactory<CSweptCurvesFunction, IBinaryFunction>;
// The surface counterparts of the TFunction entries, one for each specialization of
// BinaryFunctionClassGUID. Logic and comparison functions are here as well, so a condition such as
// x > y can be stored as a surface that gives 1 or 0.
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::And>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Average>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Difference>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Distance>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Division>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Equality>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::GreaterThan>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::LowerThan>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::LowerThanEqual>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Max>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Min>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Module>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Modulo>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::NotEqual>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Or>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Power>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Product>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Sum>, IBinaryFunction>;
// X and Y return one argument and ignore the other, which presents either variable alone as a
// surface: at (2, 5) they give 2 and 5.
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::X>, IBinaryFunction>;
template struct TStaticFactory<TBinaryFunction<&FunctionsLibrary::Y>, IBinaryFunction>;
// From here on come the classes that put formulas together. TFormulaKind names a combination and a
// composition for constants, curves and surfaces; a result class added there needs an entry here
// too.
template struct TStaticFactory<CConstantsCombination, IConstant>;
template struct TStaticFactory<CConstantComposition, IConstant>;
template struct TStaticFactory<CFunctionsCombination, IFunction>;
// Parts are applied in index order, as TFormulaKind relies on: with Square at 0 and Negate at 1,
// an input of 3 becomes 9 and then -9.
template struct TStaticFactory<CFunctionsComposition, IFunction>;
// The proxies, one for curves and one for surfaces, are not among the classes TFormulaKind builds
// from, so they need their own entries.
template struct TStaticFactory<CFunctionProxy, IFunction>;
template struct TStaticFactory<CBinaryFunctionsCombination, IBinaryFunction>;
template struct TStaticFactory<CBinaryFunctionComposition, IBinaryFunction>;
template struct TStaticFactory<CBinaryFunctionProxy, IBinaryFunction>;

} // namespace Zorvik::Runtime
