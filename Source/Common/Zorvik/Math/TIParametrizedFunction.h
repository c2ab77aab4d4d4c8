#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// A built formula whose parameters are set by name: numeric parameters, functions of one
// argument and functions of two. T is IConstant, IFunction or IBinaryFunction. Setting writes
// into the function that Evaluate reads: never set on one thread while another evaluates.
template <class T>
class TIParametrizedFunction {
public:
    // The built function, owned by this object.
    virtual T* GetFunction() const = 0;
    // Sets every occurrence of the numeric parameter; false for a null or unknown name.
    virtual bool SetParameter(const char* name, double value) = 0;
    // Every call of the name evaluates a clone of the function (the caller keeps its own);
    // false for a null or unknown name or a null function.
    virtual bool SetFunctionParameter(const char* name, const IFunction* function) = 0;
    virtual bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction* function) = 0;
    // New iterators over the names of each kind of parameter, owned by the caller and
    // positioned at their end; they must not outlive this object.
    virtual Containers::IConstValueIterator<const char*>* BuildParameterNamesIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* BuildFunctionParameterNamesIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* BuildBinaryFunctionParameterNamesIterator() const = 0;
    virtual ~TIParametrizedFunction() = default;
};

} // namespace Zorvik::Math
