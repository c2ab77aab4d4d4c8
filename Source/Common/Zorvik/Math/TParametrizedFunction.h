#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/CCharStringHash.h"
#include "Zorvik/Math/CBinaryFunctionProxy.h"
#include "Zorvik/Math/CFunctionProxy.h"
#include "Zorvik/Math/TFormulaKind.h"
#include "Zorvik/Math/TIParametrizedFunction.h"

#include <boost/unordered_map.hpp>

#include <vector>

// A formula built with named parameters (T: IConstant, IFunction or IBinaryFunction). It owns
// the function, which owns every leaf and proxy; the maps list, for each name, the objects
// that stand for it, in the order the formula names them.
template <class T>
class TParametrizedFunction : public virtual Zorvik::Math::TIParametrizedFunction<T> {
public:
    using Leaf = typename Zorvik::Math::TFormulaKind<T>::Leaf;
    using NamesIterator = Zorvik::Containers::IConstValueIterator<const char*>;

    TParametrizedFunction() = default;
    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;
    ~TParametrizedFunction() override { delete m_function; }

    T* GetFunction() const override { return m_function; }
    bool SetParameter(const char* name, double value) override;
    bool SetFunctionParameter(const char* name, const Zorvik::Math::IFunction* function) override;
    bool SetBinaryFunctionParameter(const char* name, const Zorvik::Math::IBinaryFunction* function) override;
    NamesIterator* BuildParameterNamesIterator() const override;
    NamesIterator* BuildFunctionParameterNamesIterator() const override;
    NamesIterator* BuildBinaryFunctionParameterNamesIterator() const override;

    // Deletes the function held so far and keeps this one.
    virtual void SetFunction(T* function);

    // The builders list each object that stands for a name in the function being built.
    void AddParameter(const char* name, Leaf* leaf) { m_parameters[name].push_back(leaf); }
    void AddFunctionParameter(const char* name, Zorvik::Math::CFunctionProxy* proxy)
    {
        m_functionParameters[name].push_back(proxy);
    }
    void AddBinaryFunctionParameter(const char* name, Zorvik::Math::CBinaryFunctionProxy* proxy)
    {
        m_binaryFunctionParameters[name].push_back(proxy);
    }

private:
    template <class P>
    using TNameMap = boost::unordered_map<Zorvik::Core::CCharString, std::vector<P*>,
                                          Zorvik::CoreUtilities::CCharStringHash,
                                          Zorvik::CoreUtilities::CCharStringEquals>;

    TNameMap<Leaf> m_parameters;
    TNameMap<Zorvik::Math::CFunctionProxy> m_functionParameters;
    TNameMap<Zorvik::Math::CBinaryFunctionProxy> m_binaryFunctionParameters;
    T* m_function = nullptr;
};

extern template class TParametrizedFunction<Zorvik::Math::IConstant>;
extern template class TParametrizedFunction<Zorvik::Math::IFunction>;
extern template class TParametrizedFunction<Zorvik::Math::IBinaryFunction>;
