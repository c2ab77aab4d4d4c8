#pragma once

#include "Zorvik/Math/TLocalFormulaBuilder.h"

// Builds constants: the only name it knows is "pi".
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Zorvik::Math::IConstant> {
protected:
    Zorvik::Math::IConstant* BuildParameter(Node node) override;
};
