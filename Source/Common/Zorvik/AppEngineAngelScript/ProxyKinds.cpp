/*
 * Decides which script type stands for a model object and how large its proxy is. One table,
 * indexed by ProxyKind, drives everything: GetProxyKind probes the object with the interface
 * identifiers, and the kind it returns later selects the type name and the size. A new kind
 * therefore needs a record at exactly the index of its enum value.
 */
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"

#include "Zorvik/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zorvik/AppEngineAngelScript/CASEventProviderProxy.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/DataModel/IConstCollection.h"
#include "Zorvik/Runtime/IDynamicObject.h"

namespace Zorvik::AppEngineAngelScript {

namespace {

// The identifier is null only for "Object", which GetProxyKind never asks for; that kind is the
// fallback when nothing else matches.
struct CProxyKindRecord {
    const char* typeName;
    const char* interfaceGUID;
    std::size_t size;
};

using namespace DataModel::Objects;
using Runtime::TInterfaceGUID;

// By kind; the order in which GetProxyKind asks, each writable interface before its read-only one.
const CProxyKindRecord kProxyKinds[] = {
    {"Object", nullptr, sizeof(CASProxyBase)},
    {"Param", TInterfaceGUID<ICaptureParam>::Value, sizeof(CASCaptureParamProxy)},
    {"ConstParam", TInterfaceGUID<IConstCaptureParam>::Value, sizeof(CASConstCaptureParamProxy)},
    {"String", TInterfaceGUID<ICaptureString>::Value, sizeof(CASCaptureStringProxy)},
    {"ConstString", TInterfaceGUID<IConstCaptureString>::Value, sizeof(CASConstCaptureStringProxy)},
    {"Curve", TInterfaceGUID<ICaptureCurve>::Value, sizeof(CASCaptureCurveProxy)},
    {"ConstCurve", TInterfaceGUID<IConstCaptureCurve>::Value, sizeof(CASConstCaptureCurveProxy)},
    {"Surface", TInterfaceGUID<ICaptureSurface>::Value, sizeof(CASCaptureSurfaceProxy)},
    {"ConstSurface", TInterfaceGUID<IConstCaptureSurface>::Value, sizeof(CASConstCaptureSurfaceProxy)},
    {"Property", TInterfaceGUID<ICaptureCustomProperty>::Value, sizeof(CASCaptureCustomPropertyProxy)},
    {"ConstProperty", TInterfaceGUID<IConstCaptureCustomProperty>::Value,
     sizeof(CASConstCaptureCustomPropertyProxy)},
    {"Action", IConstAction::InterfaceGUID, sizeof(CASConstActionProxy)},
    {"Collection", TInterfaceGUID<DataModel::IConstCollection>::Value, sizeof(CASCollectionProxy)},
    {"Event", TInterfaceGUID<Core::IEventProvider>::Value, sizeof(CASEventProviderProxy)},
};

// Values outside the enum, such as -1 or 14, get the "Object" record instead of reading past the
// table.
const CProxyKindRecord& GetKindRecord(int kind)
{
    return kind > kObjectProxy && kind <= kEventProxy ? kProxyKinds[kind] : kProxyKinds[kObjectProxy];
}

} // namespace

int GetProxyKind(Runtime::IDynamicObject* object)
{
    if (object == nullptr)
        return kObjectProxy;
    // Starts at 1 to skip the null identifier. The first match wins: an object answering both
    // ICaptureParam and IConstCaptureParam becomes kind 1, and one answering a value interface and
    // IConstCollection is never a "Collection".
    for (int kind = kParamProxy; kind <= kEventProxy; ++kind)
    {
        if (object->GetInterface(kProxyKinds[kind].interfaceGUID) != nullptr)
            return kind;
    }
    return kObjectProxy;
}

const char* GetProxyTypeName(int kind)
{
    return GetKindRecord(kind).typeName;
}

std::size_t GetProxySize(int kind)
{
    return GetKindRecord(kind).size;
}

} // namespace Zorvik::AppEngineAngelScript
