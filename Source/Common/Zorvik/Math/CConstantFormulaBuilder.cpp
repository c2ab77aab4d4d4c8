/*
 * Resolves names in constant formulas through BuildPi alone, without any variables.
 */
#include "Zorvik/Math/CConstantFormulaBuilder.h"

Zorvik::Math::IConstant* CConstantFormulaBuilder::BuildParameter(Node node)
{
    return BuildPi(GetParameterName(node));
}
