#pragma once

#include "Zorvik/AppEngineAngelScript/CASProxyBase.h"
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/Runtime/IDynamicObject.h"

namespace Zorvik::AppEngineAngelScript {

// The proxy of a read-only value: the model object's read-only interface I, null once
// disconnected.
template <class I, int Kind>
class TASConstValueProxy : public CASProxyBase {
public:
    using ConstInterface = I;

    TASConstValueProxy(CASProxyTree* tree, I* value) : CASProxyBase(tree), m_value(value) { m_kind = Kind; }

    void Disconnect() override { m_value = nullptr; }
    I* GetConstObject() const { return m_value; }

private:
    I* m_value;
};

// The proxy of a writable value: its read-only proxy plus the writable interface W of the same
// object, so that it serves wherever the read-only type is expected, at the same address.
template <class W, class ConstProxy, int Kind>
class TASValueProxy : public ConstProxy {
public:
    using Interface = W;

    TASValueProxy(CASProxyTree* tree, W* writable) : ConstProxy(tree, writable), m_writable(writable)
    {
        this->m_kind = Kind;
    }

    void Disconnect() override
    {
        ConstProxy::Disconnect();
        m_writable = nullptr;
    }
    W* GetObject() const { return m_writable; }

private:
    W* m_writable;
};

using CASConstCaptureParamProxy = TASConstValueProxy<DataModel::Objects::IConstCaptureParam, kConstParamProxy>;
using CASCaptureParamProxy = TASValueProxy<DataModel::Objects::ICaptureParam, CASConstCaptureParamProxy, kParamProxy>;
using CASConstCaptureStringProxy = TASConstValueProxy<DataModel::Objects::IConstCaptureString, kConstStringProxy>;
using CASCaptureStringProxy =
    TASValueProxy<DataModel::Objects::ICaptureString, CASConstCaptureStringProxy, kStringProxy>;
using CASConstCaptureCurveProxy = TASConstValueProxy<DataModel::Objects::IConstCaptureCurve, kConstCurveProxy>;
using CASCaptureCurveProxy = TASValueProxy<DataModel::Objects::ICaptureCurve, CASConstCaptureCurveProxy, kCurveProxy>;
using CASConstCaptureSurfaceProxy =
    TASConstValueProxy<DataModel::Objects::IConstCaptureSurface, kConstSurfaceProxy>;
using CASCaptureSurfaceProxy =
    TASValueProxy<DataModel::Objects::ICaptureSurface, CASConstCaptureSurfaceProxy, kSurfaceProxy>;
// Custom properties hold the model object itself and ask it at every call for the capture
// interface the operation needs.
using CASConstCaptureCustomPropertyProxy = TASConstValueProxy<Runtime::IDynamicObject, kConstPropertyProxy>;
using CASCaptureCustomPropertyProxy =
    TASValueProxy<Runtime::IDynamicObject, CASConstCaptureCustomPropertyProxy, kPropertyProxy>;
// There is no writable action: an action is run, not written.
using CASConstActionProxy = TASConstValueProxy<DataModel::Objects::IConstAction, kActionProxy>;

} // namespace Zorvik::AppEngineAngelScript
