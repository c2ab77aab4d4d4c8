/*
 * Parses a formula text and turns its tree into function objects from the leaves up: BuildNode
 * picks a step by the kind of the node, and BuildBinary and BuildUnary come back to it for the
 * children. Null is the failure signal, and a level that receives it deletes what it has already
 * built and passes null on. Operators and named functions are found as shared instances and cloned
 * before they enter a result, because the result owns its parts. Derived builders supply
 * BuildParameter and may override the other virtual steps.
 */
#include "Zorvik/Math/TLocalFormulaBuilder.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Math/TFormulaKind.h"
#include "Zorvik/Math/TFunction.h"

#include <exception>
#include <memory>
#include <numbers>

namespace {

using Zorvik::CoreUtilities::StrEqual;
using Zorvik::Math::EFormulaToken;
using Zorvik::Math::IBinaryFunction;
using Zorvik::Math::IFunction;
using Zorvik::Math::TBinaryFunction;
using Zorvik::Math::TFunction;
namespace L = Zorvik::Math::FunctionsLibrary;

// Holds the getter rather than the object, so an instance is asked for only when its name is
// looked up.
struct CNamedFunction {
    const char* name;
    IFunction* (*instance)();
};

// FindFunction1 scans this table from the top and takes the first match, so a name must appear in
// one row only.
const CNamedFunction libraryFunctions1[] = {
    {"exp", &TFunction<&L::Exp>::GetInstance},
    {"log", &TFunction<&L::Log>::GetInstance},
    {"cosh", &TFunction<&L::Cosh>::GetInstance},
    {"sinh", &TFunction<&L::Sinh>::GetInstance},
    {"tanh", &TFunction<&L::Tanh>::GetInstance},
    {"sqrt", &TFunction<&L::SquareRoot>::GetInstance},
    {"cos", &TFunction<&L::Cos>::GetInstance},
    {"sin", &TFunction<&L::Sin>::GetInstance},
    {"tan", &TFunction<&L::Tan>::GetInstance},
    {"floor", &TFunction<&L::Floor>::GetInstance},
    {"ceil", &TFunction<&L::Ceil>::GetInstance},
    {"round", &TFunction<&L::Round>::GetInstance},
    {"abs", &TFunction<&L::Abs>::GetInstance},
};

// The function that combines the operands of a binary operator; null for other kinds.
const IBinaryFunction* FindOperatorFunction(EFormulaToken kind)
{
    // The instances returned are shared, so a caller clones one before handing it to BuildBinary,
    // which takes ownership.
    switch (kind) {
    case EFormulaToken::Or: return TBinaryFunction<&L::Or>::GetInstance();
    case EFormulaToken::And: return TBinaryFunction<&L::And>::GetInstance();
    case EFormulaToken::Equals: return TBinaryFunction<&L::Equality>::GetInstance();
    case EFormulaToken::NotEquals: return TBinaryFunction<&L::NotEqual>::GetInstance();
    case EFormulaToken::Lth: return TBinaryFunction<&L::LowerThan>::GetInstance();
    case EFormulaToken::LtEq: return TBinaryFunction<&L::LowerThanEqual>::GetInstance();
    case EFormulaToken::Gt: return TBinaryFunction<&L::GreaterThan>::GetInstance();
    case EFormulaToken::GtEq: return TBinaryFunction<&L::GreaterThanEqual>::GetInstance();
    case EFormulaToken::Plus: return TBinaryFunction<&L::Sum>::GetInstance();
    case EFormulaToken::Minus: return TBinaryFunction<&L::Difference>::GetInstance();
    case EFormulaToken::Mult: return TBinaryFunction<&L::Product>::GetInstance();
    case EFormulaToken::Div: return TBinaryFunction<&L::Division>::GetInstance();
    case EFormulaToken::Mod: return TBinaryFunction<&L::Modulo>::GetInstance();
    case EFormulaToken::Pow: return TBinaryFunction<&L::Power>::GetInstance();
    default: return nullptr;
    }
}

} // namespace

template <class T>
T* TLocalFormulaBuilder<T>::Build(const char* text)
{
    // Anything derived from std::exception that is thrown while parsing or building becomes the
    // null result; other exception types pass through to the caller.
    try {
        Zorvik::Math::CFormulaParser parser;
        if (!parser.Parse(text))
            return nullptr;
        // The parser stays in scope until the build is done, since the nodes come from its tree.
        return BuildNode(parser.GetTree());
    } catch (const std::exception&) {
        return nullptr;
    }
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildNode(Node node)
{
    const EFormulaToken kind = node.GetKind();
    switch (kind) {
    case EFormulaToken::Param:
        return BuildParameter(node);
    case EFormulaToken::Negate:
        return BuildUnary(node, TFunction<&L::Negate>::GetInstance()->Clone());
    case EFormulaToken::Not:
        return BuildUnary(node, TFunction<&L::Not>::GetInstance()->Clone());
    case EFormulaToken::Integer:
    case EFormulaToken::Float: {
        double value = 0;
        // A zero return counts as a failed conversion and fails the build, so the initial 0 never
        // becomes a leaf by accident.
        if (Zorvik::CoreUtilities::StrToDouble(node.GetText(), value) == 0)
            return nullptr;
        return BuildNumber(value);
    }
    case EFormulaToken::Boolean:
        // Truth values are plain numbers here, 1 and 0, so they can be operands like any other
        // leaf.
        if (StrEqual(node.GetText(), "true"))
            return BuildNumber(1);
        if (StrEqual(node.GetText(), "false"))
            return BuildNumber(0);
        return nullptr;
    case EFormulaToken::Ident:
        return BuildCall(node);
    // The remaining kinds are either binary operators or nothing that can be built; for the latter
    // the lookup gives null and so does the build.
    default: {
        const IBinaryFunction* function = FindOperatorFunction(kind);
        return function == nullptr ? nullptr : BuildBinary(node, function->Clone());
    }
    }
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildBinary(Node node, const IBinaryFunction* function)
{
    // Takes ownership before the first check, so every early return below deletes the function.
    std::unique_ptr<const IBinaryFunction> owned(function);
    if (node.GetChildCount() != 2)
        return nullptr;
    std::unique_ptr<T> first(BuildNode(node.GetChild(0)));
    if (first == nullptr)
        return nullptr;
    std::unique_ptr<T> second(BuildNode(node.GetChild(1)));
    if (second == nullptr)
        return nullptr;
    // The flag 1 makes the combination the owner of both operands and the function. For max(2, 3),
    // BuildCall2 passes a clone of Max, the children become leaves 2 and 3, and the result is
    // Max(2, 3).
    T* combination = new typename Zorvik::Math::TFormulaKind<T>::Combination(first.get(), second.get(), owned.get(), 1);
    // Released only once the combination exists: if creating it throws, the three pointers still
    // delete their objects, and if they were not released afterwards, each object would be deleted
    // twice.
    first.release();
    second.release();
    owned.release();
    return combination;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildUnary(Node node, const IFunction* function)
{
    std::unique_ptr<const IFunction> owned(function);
    if (node.GetChildCount() != 1)
        return nullptr;
    std::unique_ptr<T> operand(BuildNode(node.GetChild(0)));
    if (operand == nullptr)
        return nullptr;
    // The function goes outside and the operand inside: a Negate node over the leaf 3 gives
    // Negate(3). As in BuildBinary, ownership is let go only after the call has returned.
    T* composition = Zorvik::Math::TFormulaKind<T>::Compose(owned.get(), operand.get());
    operand.release();
    owned.release();
    return composition;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCall(Node node)
{
    // A call with no arguments or more than three fails here, before its name is looked at.
    switch (node.GetChildCount()) {
    case 1: return BuildCall1(node);
    case 2: return BuildCall2(node);
    case 3: return BuildCall3(node);
    default: return nullptr;
    }
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCall1(Node node)
{
    // The name is looked up for this argument count alone, so "min" with one argument is not found
    // and fails the build.
    const IFunction* function = FindFunction1(node.GetText());
    return function == nullptr || node.GetChildCount() != 1 ? nullptr : BuildUnary(node, function->Clone());
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCall2(Node node)
{
    const IBinaryFunction* function = FindFunction2(node.GetText());
    return function == nullptr || node.GetChildCount() != 2 ? nullptr : BuildBinary(node, function->Clone());
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCall3(Node)
{
    return nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildNumber(double value)
{
    return new typename Zorvik::Math::TFormulaKind<T>::Leaf(value);
}

template <class T>
const char* TLocalFormulaBuilder<T>::GetParameterName(Node node)
{
    // The identifier is the text of the only child, not of the node itself.
    return node.GetChildCount() == 1 ? node.GetChild(0).GetText() : nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildPi(const char* name)
{
    // Null here means only that the name is not "pi", which leaves the caller free to try other
    // meanings.
    return StrEqual(name, "pi") ? BuildNumber(std::numbers::pi) : nullptr;
}

template <class T>
const IFunction* TLocalFormulaBuilder<T>::FindFunction1(const char* name)
{
    for (const CNamedFunction& function : libraryFunctions1) {
        if (StrEqual(name, function.name))
            return function.instance();
    }
    return nullptr;
}

template <class T>
const IBinaryFunction* TLocalFormulaBuilder<T>::FindFunction2(const char* name)
{
    if (StrEqual(name, "min"))
        return TBinaryFunction<&L::Min>::GetInstance();
    if (StrEqual(name, "max"))
        return TBinaryFunction<&L::Max>::GetInstance();
    return nullptr;
}

// The member definitions live in this file and the header declares these instantiations extern, so
// another kind T needs a line in both places.
template class TLocalFormulaBuilder<Zorvik::Math::IConstant>;
template class TLocalFormulaBuilder<Zorvik::Math::IFunction>;
template class TLocalFormulaBuilder<Zorvik::Math::IBinaryFunction>;
