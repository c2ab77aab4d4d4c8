#pragma once

#include "Zorvik/Math/CBinaryFunctionFormulaBuilder.h"
#include "Zorvik/Math/CConstantFormulaBuilder.h"
#include "Zorvik/Math/CFunctionFormulaBuilder.h"
#include "Zorvik/Math/TParametrizedFunction.h"

// The plain builder of each kind, which a parametrized builder extends.
template <class T>
struct TPlainFormulaBuilder;

template <>
struct TPlainFormulaBuilder<Zorvik::Math::IConstant> {
    using Type = CConstantFormulaBuilder;
};

template <>
struct TPlainFormulaBuilder<Zorvik::Math::IFunction> {
    using Type = CFunctionFormulaBuilder;
};

template <>
struct TPlainFormulaBuilder<Zorvik::Math::IBinaryFunction> {
    using Type = CBinaryFunctionFormulaBuilder;
};

// Builds as the plain builder of T does, and turns every name that builder does not know into
// a parameter of the function being filled: a value into a numeric parameter (0 until set),
// a call of one argument into a function parameter, a call of two into a two-argument
// function parameter. "pi", the variables and the library's function names always win.
template <class T>
class TParametrizedFunctionFormulaBuilder : public TPlainFormulaBuilder<T>::Type {
public:
    using Base = typename TPlainFormulaBuilder<T>::Type;
    using Node = Zorvik::Math::CFormulaNode;

    // The variable names, if any, go to the plain builder; the function is filled, not owned.
    template <class... TNames>
    explicit TParametrizedFunctionFormulaBuilder(TParametrizedFunction<T>* function, TNames... variableNames)
        : Base(variableNames...), m_function(function)
    {
    }

protected:
    T* BuildParameter(Node node) override;
    T* BuildCall1(Node node) override;
    T* BuildCall2(Node node) override;

private:
    TParametrizedFunction<T>* m_function;
};

extern template class TParametrizedFunctionFormulaBuilder<Zorvik::Math::IConstant>;
extern template class TParametrizedFunctionFormulaBuilder<Zorvik::Math::IFunction>;
extern template class TParametrizedFunctionFormulaBuilder<Zorvik::Math::IBinaryFunction>;

class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Zorvik::Math::IFunction> {
public:
    CParametrizedFunctionFormulaBuilder(TParametrizedFunction<Zorvik::Math::IFunction>* function,
                                        const char* variableName)
        : TParametrizedFunctionFormulaBuilder(function, variableName)
    {
    }
};

class CParametrizedBinaryFunctionFormulaBuilder
    : public TParametrizedFunctionFormulaBuilder<Zorvik::Math::IBinaryFunction> {
public:
    CParametrizedBinaryFunctionFormulaBuilder(TParametrizedFunction<Zorvik::Math::IBinaryFunction>* function,
                                              const char* xName, const char* yName)
        : TParametrizedFunctionFormulaBuilder(function, xName, yName)
    {
    }
};
