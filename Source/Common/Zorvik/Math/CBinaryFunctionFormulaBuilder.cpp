/*
 * Resolves a name in a two-variable formula, trying pi first, then the x name, then the y name; an
 * unknown name gives null.
 */
#include "Zorvik/Math/CBinaryFunctionFormulaBuilder.h"

#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TBinaryFunction.h"

using Zorvik::Math::IBinaryFunction;
using Zorvik::Math::TBinaryFunction;
namespace L = Zorvik::Math::FunctionsLibrary;

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildParameter(Node node)
{
    const char* name = GetParameterName(node);
    if (IBinaryFunction* pi = BuildPi(name))
        return pi;
    if (name == nullptr)
        return nullptr;
    // A clone is returned, so the caller never holds the shared instance itself.
    if (m_xName == name)
        return TBinaryFunction<&L::X>::GetInstance()->Clone();
    if (m_yName == name)
        return TBinaryFunction<&L::Y>::GetInstance()->Clone();
    return nullptr;
}
