#include "Zorvik/Math/TParametrizedFunctionFormulaBuilder.h"

#include "Zorvik/Math/CBinaryFunctionProxy.h"
#include "Zorvik/Math/CFunctionProxy.h"

namespace {

bool IsName(const char* text)
{
    return text != nullptr && *text != '\0';
}

} // namespace

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildParameter(Node node)
{
    if (T* built = Base::BuildParameter(node))
        return built;
    const char* name = this->GetParameterName(node);
    if (!IsName(name))
        return nullptr;
    auto* leaf = new typename TParametrizedFunction<T>::Leaf(0.0);
    m_function->AddParameter(name, leaf);
    return leaf;
}

// A library name goes to the plain builder even when its argument fails to build: trying the
// argument again as a parameter's would fail the same way, at twice the cost per nesting level.
template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildCall1(Node node)
{
    const char* name = node.GetText();
    if (this->FindFunction1(name) != nullptr)
        return Base::BuildCall1(node);
    if (node.GetChildCount() != 1 || !IsName(name))
        return nullptr;
    auto* proxy = new Zorvik::Math::CFunctionProxy(nullptr, 0);
    m_function->AddFunctionParameter(name, proxy);
    return this->BuildUnary(node, proxy);
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildCall2(Node node)
{
    const char* name = node.GetText();
    if (this->FindFunction2(name) != nullptr)
        return Base::BuildCall2(node);
    if (node.GetChildCount() != 2 || !IsName(name))
        return nullptr;
    auto* proxy = new Zorvik::Math::CBinaryFunctionProxy(nullptr, 0);
    m_function->AddBinaryFunctionParameter(name, proxy);
    return this->BuildBinary(node, proxy);
}

template class TParametrizedFunctionFormulaBuilder<Zorvik::Math::IConstant>;
template class TParametrizedFunctionFormulaBuilder<Zorvik::Math::IFunction>;
template class TParametrizedFunctionFormulaBuilder<Zorvik::Math::IBinaryFunction>;
