/*
 * Names the proxy interfaces for reading and writing captures of each kind and ties a GUID to
 * every one. The alias templates build on the capture aliases, so a proxy follows its capture
 * interface when the value type of a kind changes. Unlike the capture interfaces, the proxies get
 * no type name here, only a GUID.
 */
#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TIConstCaptureObjectProxy.h"

// The proxy interfaces of the five capture kinds, by the GUIDs objects are asked for them.
namespace Zorvik::DataModel::Objects {

// Needs only the reading interface of the kind.
template <class IInfo>
using TIConstCaptureProxyOf = TIConstCaptureObjectProxy<TIConstCaptureOf<IInfo>>;
// Takes the reading interface first and the writing one second; the order of these arguments
// matters, as they are different types.
template <class IInfo>
using TICaptureProxyOf = TICaptureObjectProxy<TIConstCaptureOf<IInfo>, TICaptureOf<IInfo>>;

using ICaptureParamProxy = TICaptureProxyOf<IConstParamInfo>;
using ICaptureStringProxy = TICaptureProxyOf<IConstStringInfo>;
using ICaptureCurveProxy = TICaptureProxyOf<IConstCurveInfo>;
using ICaptureSurfaceProxy = TICaptureProxyOf<IConstSurfaceInfo>;
using ICaptureCustomPropertyProxy = TICaptureProxyOf<IConstCustomPropertyInfo>;
using IConstCaptureParamProxy = TIConstCaptureProxyOf<IConstParamInfo>;
using IConstCaptureStringProxy = TIConstCaptureProxyOf<IConstStringInfo>;
using IConstCaptureCurveProxy = TIConstCaptureProxyOf<IConstCurveInfo>;
using IConstCaptureSurfaceProxy = TIConstCaptureProxyOf<IConstSurfaceInfo>;
using IConstCaptureCustomPropertyProxy = TIConstCaptureProxyOf<IConstCustomPropertyInfo>;

} // namespace Zorvik::DataModel::Objects

namespace Zorvik::Runtime {

// Specializes the GUID trait for one proxy alias and must be expanded inside Zorvik::Runtime. A
// specialization has to be declared before the first use that would instantiate the trait for that
// type, which is why it stands next to the aliases.
#define ZORVIK_CAPTURE_PROXY_GUID(Interface, GUID)                                                        \
    template <>                                                                                           \
    struct TInterfaceGUID<DataModel::Objects::Interface> {                                                \
        static constexpr const char* Value = GUID;                                                        \
    };

// The reading and the writing proxy of a kind carry different GUIDs, so a request names exactly
// one of them. A new kind needs a pair of lines here and a pair of aliases above.
ZORVIK_CAPTURE_PROXY_GUID(ICaptureParamProxy, "{A8AA2B66-EB69-4C72-9AC9-37369F16311C}")
ZORVIK_CAPTURE_PROXY_GUID(IConstCaptureParamProxy, "{BAC12AE3-7DDA-424B-A108-5576161281A6}")
ZORVIK_CAPTURE_PROXY_GUID(ICaptureStringProxy, "{F1B8BEA2-6A67-4A55-8861-D6F8FC80CB85}")
ZORVIK_CAPTURE_PROXY_GUID(IConstCaptureStringProxy, "{38FB6757-9CDB-44F1-AAF0-873477AE0819}")
ZORVIK_CAPTURE_PROXY_GUID(ICaptureCurveProxy, "{7DA8231B-9D60-4743-AF67-5D5DF1D40180}")
ZORVIK_CAPTURE_PROXY_GUID(IConstCaptureCurveProxy, "{C4A61C8A-65F0-4933-8949-A12FDCE557FD}")
ZORVIK_CAPTURE_PROXY_GUID(ICaptureSurfaceProxy, "{2492DF0E-0252-4F8E-9EBA-88F489CF775E}")
ZORVIK_CAPTURE_PROXY_GUID(IConstCaptureSurfaceProxy, "{91338A77-B291-40CF-8C1F-05E09722D0B5}")
ZORVIK_CAPTURE_PROXY_GUID(ICaptureCustomPropertyProxy, "{2224A92F-9E26-465A-910E-FEF1186B5FF1}")
ZORVIK_CAPTURE_PROXY_GUID(IConstCaptureCustomPropertyProxy, "{EF6F657A-84DA-4B14-B207-16850C0956A4}")

#undef ZORVIK_CAPTURE_PROXY_GUID

} // namespace Zorvik::Runtime
