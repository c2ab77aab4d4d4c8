#pragma once

#include "Zorvik/Math/CFormulaParser.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IConstant.h"
#include "Zorvik/Math/IFunction.h"

// Turns a formula text into a function of kind T (IConstant, IFunction or IBinaryFunction):
// numbers become constant leaves, operators combinations of their operands, unary operators
// and one-argument calls compositions. The builders derived from it say what names mean.
// Every failure anywhere in the tree fails the whole build.
template <class T>
class TLocalFormulaBuilder {
public:
    TLocalFormulaBuilder(const TLocalFormulaBuilder&) = delete;
    TLocalFormulaBuilder& operator=(const TLocalFormulaBuilder&) = delete;

    // A new function the caller owns; null for a null text, a lexical or syntax error, or
    // anything the builder cannot build.
    T* Build(const char* text);

protected:
    TLocalFormulaBuilder() = default;
    ~TLocalFormulaBuilder() = default;

    using Node = Zorvik::Math::CFormulaNode;
    using IFunction = Zorvik::Math::IFunction;
    using IBinaryFunction = Zorvik::Math::IBinaryFunction;

    T* BuildNode(Node node);
    // function(first child, second child); the function is owned: it ends in the result or
    // is deleted.
    T* BuildBinary(Node node, const IBinaryFunction* function);
    // Dispatches on the argument count.
    T* BuildCall(Node node);

    // An identifier used as a value.
    virtual T* BuildParameter(Node node) = 0;
    // function(only child); the function is owned as in BuildBinary.
    virtual T* BuildUnary(Node node, const IFunction* function);
    // The library's one-argument functions by name.
    virtual T* BuildCall1(Node node);
    // "min" and "max".
    virtual T* BuildCall2(Node node);
    // No function takes three arguments.
    virtual T* BuildCall3(Node node);

    // A new constant leaf.
    static T* BuildNumber(double value);
    // The identifier of a PARAM node; null when the node has another shape.
    static const char* GetParameterName(Node node);
    // The constant pi for the name "pi"; null for any other name.
    static T* BuildPi(const char* name);
    // The shared library function called by that name with one or two arguments; null when
    // none is.
    static const IFunction* FindFunction1(const char* name);
    static const IBinaryFunction* FindFunction2(const char* name);
};

extern template class TLocalFormulaBuilder<Zorvik::Math::IConstant>;
extern template class TLocalFormulaBuilder<Zorvik::Math::IFunction>;
extern template class TLocalFormulaBuilder<Zorvik::Math::IBinaryFunction>;
