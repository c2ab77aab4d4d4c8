/*
 * Turns the "mux_function" attribute into the function that combines several sources, separately
 * for curves and for parameters. The curve reader compares the text itself and allocates an
 * operation, while the parameter reader leaves the lookup to GetMuxFunction.
 */
#include "Zorvik/SkinEngine/MuxFunctionAttributes.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TFunctionsOperation.h"

#include <cstring>

namespace Zorvik::AppEngine {

Math::TNFunctionsAggregate<Math::IFunction>* ReadCurveMuxFunction(const Containers::IConstNamedAttributes& attributes)
{
    using Math::FunctionsLibrary::Difference;
    using Math::FunctionsLibrary::Division;
    using Math::FunctionsLibrary::Product;
    using Math::FunctionsLibrary::Sum;
    const char* name = attributes.GetAttribute("mux_function");
    if (name == nullptr)
        return nullptr;
    // strcmp needs the whole text to match, so " +" or "++" falls through to null. A missing and
    // an unknown text give the same null, and the caller cannot tell them apart.
    if (std::strcmp(name, "+") == 0)
        return new Math::TFunctionsOperation<&Sum>(0, 0);
    if (std::strcmp(name, "-") == 0)
        return new Math::TFunctionsOperation<&Difference>(0, 0);
    if (std::strcmp(name, "/") == 0)
        return new Math::TFunctionsOperation<&Division>(0, 0);
    if (std::strcmp(name, "*") == 0)
        return new Math::TFunctionsOperation<&Product>(0, 0);
    return nullptr;
}

DataModel::Objects::MuxFunction ReadParamMuxFunction(const Containers::IConstNamedAttributes& attributes)
{
    // A missing attribute is passed on as null, which GetMuxFunction has to accept.
    return DataModel::Objects::GetMuxFunction(attributes.GetAttribute("mux_function"));
}

} // namespace Zorvik::AppEngine
