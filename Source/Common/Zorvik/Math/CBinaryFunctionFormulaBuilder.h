#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Math/TLocalFormulaBuilder.h"

// Builds functions of two variables: the names it knows are "pi" and the two variables'
// (the first wins when both are the same).
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Zorvik::Math::IBinaryFunction> {
public:
    CBinaryFunctionFormulaBuilder(const char* xName, const char* yName) : m_xName(xName), m_yName(yName) {}

protected:
    Zorvik::Math::IBinaryFunction* BuildParameter(Node node) override;

private:
    Zorvik::Core::CCharString m_xName;
    Zorvik::Core::CCharString m_yName;
};
