/*
 * Gives values to the named parameters of an already built formula without rebuilding it. Each
 * setter looks up the list of objects recorded under the name and writes into those objects, which
 * are parts of the function that GetFunction returns. The builders must therefore have filled the
 * maps through the Add methods before a name can be set.
 */
#include "Zorvik/Math/TParametrizedFunction.h"

#include "Zorvik/Containers/TStdConstValueIterator.h"
#include "Zorvik/CoreUtilities/HashCString.h"

namespace {

using Zorvik::Core::CCharString;

// Finds a name given as a plain text without making a CCharString of it.
struct CNameEquals {
    // Both argument orders are provided, so the comparison works whichever way the map passes the
    // two.
    bool operator()(const char* name, const CCharString& key) const { return key == name; }
    bool operator()(const CCharString& key, const char* name) const { return key == name; }
};

template <class TMap>
auto* FindList(TMap& map, const char* name)
{
    using List = std::remove_reference_t<decltype(map.begin()->second)>;
    // Checked first because a null name can be neither hashed nor compared.
    if (name == nullptr)
        return static_cast<List*>(nullptr);
    // HashCString must give a text the same hash as the map's own hasher gives the equal key, or
    // existing names would not be found. Using find also keeps an unknown name from being added to
    // the map.
    auto found = map.find(name, Zorvik::CoreUtilities::HashCString(), CNameEquals());
    return found == map.end() ? static_cast<List*>(nullptr) : &found->second;
}

// The first proxy of the name owns the one clone; the others share it.
template <class TMap, class F>
bool SetProxies(TMap& map, const char* name, const F* function)
{
    auto* proxies = FindList(map, name);
    if (proxies == nullptr || function == nullptr)
        return false;
    // The list needs at least one proxy, or the clone would have no owner; the Add methods see to
    // that by pushing as they create an entry. With three calls of a name the flags are 1, 0, 0.
    const F* clone = function->Clone();
    int owned = 1;
    for (auto* proxy : *proxies) {
        proxy->GetHolder().Set(clone, owned);
        owned = 0;
    }
    return true;
}

// Takes the entry by reference, so the text comes from the key inside the map and not from a
// temporary copy.
struct CEntryName {
    template <class TEntry>
    static const char* Convert(const TEntry& entry)
    {
        return entry.first.GetString();
    }
};

// The names come in the order of the hash map, which is not the order of the formula.
template <class TMap>
Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator(const TMap& map)
{
    auto* iterator = new Zorvik::Containers::TStdConstValueIterator<const char*, TMap, CEntryName>(map);
    iterator->MoveToEnd();
    return iterator;
}

} // namespace

template <class T>
bool TParametrizedFunction<T>::SetParameter(const char* name, double value)
{
    auto* leaves = FindList(m_parameters, name);
    if (leaves == nullptr)
        return false;
    // A name used twice, as in x * x, has two leaves, and both must change for the result to be
    // consistent.
    for (Leaf* leaf : *leaves)
        leaf->SetValue(value);
    return true;
}

template <class T>
bool TParametrizedFunction<T>::SetFunctionParameter(const char* name, const Zorvik::Math::IFunction* function)
{
    return SetProxies(m_functionParameters, name, function);
}

template <class T>
bool TParametrizedFunction<T>::SetBinaryFunctionParameter(const char* name,
                                                          const Zorvik::Math::IBinaryFunction* function)
{
    return SetProxies(m_binaryFunctionParameters, name, function);
}

template <class T>
typename TParametrizedFunction<T>::NamesIterator* TParametrizedFunction<T>::BuildParameterNamesIterator() const
{
    return BuildNamesIterator(m_parameters);
}

template <class T>
typename TParametrizedFunction<T>::NamesIterator*
TParametrizedFunction<T>::BuildFunctionParameterNamesIterator() const
{
    return BuildNamesIterator(m_functionParameters);
}

template <class T>
typename TParametrizedFunction<T>::NamesIterator*
TParametrizedFunction<T>::BuildBinaryFunctionParameterNamesIterator() const
{
    return BuildNamesIterator(m_binaryFunctionParameters);
}

template <class T>
void TParametrizedFunction<T>::SetFunction(T* function)
{
    // Passing the function already held must not delete it. The name maps are left alone, so their
    // entries have to refer to objects inside the function passed in.
    if (function != m_function)
        delete m_function;
    m_function = function;
}

template class TParametrizedFunction<Zorvik::Math::IConstant>;
template class TParametrizedFunction<Zorvik::Math::IFunction>;
template class TParametrizedFunction<Zorvik::Math::IBinaryFunction>;
