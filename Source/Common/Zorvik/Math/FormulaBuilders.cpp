/*
 * Turns formula text into function objects, using a fresh builder for each call. The plain entry
 * points return whatever the builder makes. The parametrized ones share a template that creates
 * the wrapper, lets the builder work against it and then installs the built body, so the caller
 * gets one object or null.
 */
#include "Zorvik/Math/FormulaBuilders.h"

#include "Zorvik/Math/TParametrizedFunctionFormulaBuilder.h"

#include <memory>

namespace Zorvik::Math {

namespace {

// A failed build deletes the parametrized function, and with it every parameter list.
template <class TBuilder, class T, class... TNames>
TIParametrizedFunction<T>* BuildParametrized(const char* text, TNames... variableNames)
{
    // The wrapper must exist before the build, because the builder takes a pointer to it; declared
    // first, it also outlives the builder.
    auto function = std::make_unique<TParametrizedFunction<T>>();
    TBuilder builder(function.get(), variableNames...);
    T* built = builder.Build(text);
    if (built == nullptr)
        return nullptr;
    // Installed before release, while the unique_ptr still owns the wrapper.
    function->SetFunction(built);
    return function.release();
}

} // namespace

IConstant* BuildConstantFormula(const char* text)
{
    return CConstantFormulaBuilder().Build(text);
}

IFunction* BuildFunctionFormula(const char* text, const char* variableName)
{
    return CFunctionFormulaBuilder(variableName).Build(text);
}

TIParametrizedFunction<IConstant>* BuildParametrizedConstantFormula(const char* text)
{
    // No variable names here, so the builder receives only the wrapper.
    return BuildParametrized<TParametrizedFunctionFormulaBuilder<IConstant>, IConstant>(text);
}

TIParametrizedFunction<IFunction>* BuildParametrizedFunctionFormula(const char* text, const char* variableName)
{
    return BuildParametrized<CParametrizedFunctionFormulaBuilder, IFunction>(text, variableName);
}

TIParametrizedFunction<IBinaryFunction>* BuildParametrizedBinaryFunctionFormula(const char* text,
                                                                                const char* xName,
                                                                                const char* yName)
{
    return BuildParametrized<CParametrizedBinaryFunctionFormulaBuilder, IBinaryFunction>(text, xName, yName);
}

} // namespace Zorvik::Math
