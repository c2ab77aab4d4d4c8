/*
 * Turns a name in a one-variable formula into a function: pi is tried before the variable and so
 * wins over it, and unknown names give null.
 */
#include "Zorvik/Math/CFunctionFormulaBuilder.h"

#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TFunction.h"

using Zorvik::Math::IFunction;
namespace L = Zorvik::Math::FunctionsLibrary;

IFunction* CFunctionFormulaBuilder::BuildParameter(Node node)
{
    const char* name = GetParameterName(node);
    if (IFunction* pi = BuildPi(name))
        return pi;
    if (name != nullptr && m_variableName == name)
        return Zorvik::Math::TFunction<&L::Identity>::GetInstance()->Clone();
    return nullptr;
}
