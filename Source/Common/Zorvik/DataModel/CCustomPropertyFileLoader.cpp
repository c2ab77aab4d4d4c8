/*
 * Picks a value loader from the property's metadata by file extension, lets it build a value and
 * assigns that to the property. Until the final SetValue the property keeps its old value, so a
 * failed load changes nothing in it.
 */
#include "Zorvik/DataModel/CCustomPropertyFileLoader.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

#include <memory>

namespace Zorvik::DataModel {

namespace {

using Loader = TMetadataItem<Objects::IDynamicPropertyValueLoader>;

constexpr char LoaderSuffix[] = "_file_loader";
constexpr char AnyLoader[] = "ANY_file_loader";

} // namespace

CCustomPropertyFileLoader::CCustomPropertyFileLoader(Objects::ICaptureCustomProperty* property,
                                                     Objects::ICustomPropertyInit* context)
    : m_property(property), m_context(context)
{
}

CCustomPropertyFileLoader::~CCustomPropertyFileLoader() = default;

bool CCustomPropertyFileLoader::LoadFile(const char* path)
{
    const Runtime::INamedObjectsFactory* metadata = m_property->GetInfo().GetMetadata();
    if (metadata == nullptr)
        return false;
    // The last dot counts: "a.b.fxp" looks for "fxp_file_loader". "x." leaves a tail of length 1
    // and is refused, as is a path without a dot.
    const int dot = CoreUtilities::StrReverseFindChar(path, '.');
    if (dot < 0 || CoreUtilities::StrLength(path + dot) < 2)
        return false;
    Core::CCharString name(path + dot + 1);
    name.Append(LoaderSuffix);
    name.MakeLower();

    // A loader found by extension has the final word: if it fails, the general one is not tried.
    const Loader named(metadata, name.GetString());
    if (named)
        return LoadWith(*named.Get(), path);
    const Loader any(metadata, AnyLoader);
    return any && LoadWith(*any.Get(), path);
}

bool CCustomPropertyFileLoader::LoadWith(Objects::IDynamicPropertyValueLoader& loader, const char* path)
{
    // The context has to know the property's description before the loader uses it.
    if (m_context)
        m_context->Connect(&m_property->GetInfo());
    const std::unique_ptr<Objects::IDynamicPropertyValue> value(loader.LoadValue(path, m_context.get()));
    if (!value)
        return false;
    m_property->SetValue(*value);
    return true;
}

} // namespace Zorvik::DataModel
