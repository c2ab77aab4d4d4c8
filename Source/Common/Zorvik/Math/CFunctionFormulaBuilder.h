#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Math/TLocalFormulaBuilder.h"

// Builds functions of one variable: the names it knows are "pi" and the variable's.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Zorvik::Math::IFunction> {
public:
    explicit CFunctionFormulaBuilder(const char* variableName) : m_variableName(variableName) {}

protected:
    Zorvik::Math::IFunction* BuildParameter(Node node) override;

private:
    Zorvik::Core::CCharString m_variableName;
};
