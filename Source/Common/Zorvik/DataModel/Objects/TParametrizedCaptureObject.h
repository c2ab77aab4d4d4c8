#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Math/IConstant.h"
#include "Zorvik/Math/TIParametrizedFunction.h"

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Zorvik::DataModel::Objects {

// What a formula of each kind is seen as: a read-only curve, surface or parameter whose value
// is the formula's function (or constant).
template <class F>
struct TParametrizedCaptureKind;

template <>
struct TParametrizedCaptureKind<Math::IFunction> {
    using Base = CCaptureCurve;
    using Face = TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>;
};

template <>
struct TParametrizedCaptureKind<Math::IBinaryFunction> {
    using Base = CCaptureSurface;
    using Face = TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>;
};

template <>
struct TParametrizedCaptureKind<Math::IConstant> {
    using Base = CConstantToCaptureParamAdapter;
    using Face = TIConstCaptureObjectWrapper<double, IConstParamInfo>;
};

// A formula over other model objects as a read-only model object. Each input name is bound at
// link time to a parameter, curve or surface of the model; a change of an input reaches the
// formula and notifies this object's value-changed event when the formula's value may have
// changed (for a constant formula: when its value did change). The object is captured while any
// input is: overlapping gestures of several inputs make one begin and one end. One thread.
template <class F>
class TParametrizedCaptureObject : public TParametrizedCaptureKind<F>::Base,
                                   public virtual TParametrizedCaptureKind<F>::Face {
public:
    using Base = typename TParametrizedCaptureKind<F>::Base;
    using Formula = Math::TIParametrizedFunction<F>;

    // Takes the formula over; the value is the formula's own function, not a copy.
    explicit TParametrizedCaptureObject(Formula* formula) : Base(formula->GetFunction(), 0), m_formula(formula) {}
    TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
    TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;
    ~TParametrizedCaptureObject() override { Disconnect(); }

    // Bind the input of that name to a model object; binding a name again replaces its source.
    void ConnectParam(const char* name, IConstCaptureParam& source) { Connect(m_params, name, source); }
    void ConnectCurve(const char* name, IConstCaptureCurve& source) { Connect(m_curves, name, source); }
    void ConnectSurface(const char* name, IConstCaptureSurface& source) { Connect(m_surfaces, name, source); }

    // Unbinds every input.
    void Disconnect() override
    {
        m_inputCaptureCount = 0;
        m_params.clear();
        m_curves.clear();
        m_surfaces.clear();
    }

    bool IsCaptured() const override { return m_inputCaptureCount > 0; }

    const Formula& GetFormula() const { return *m_formula; }

private:
    // One bound input: listens to its source's capture and value events.
    template <class ISource>
    class THandler {
    public:
        THandler(TParametrizedCaptureObject& owner, const char* name, ISource* source)
            : m_owner(owner), m_name(name), m_source(source)
        {
            m_source->GetBeginCaptureEvent()->AddListener(&m_beginListener);
            m_source->GetEndCaptureEvent()->AddListener(&m_endListener);
            m_source->GetValueChangedEvent()->AddListener(&m_valueListener);
            if (m_source->IsCaptured())
                m_owner.OnInputBeginCapture();
            OnValueChanged();
        }
        THandler(const THandler&) = delete;
        THandler& operator=(const THandler&) = delete;
        ~THandler()
        {
            m_source->GetBeginCaptureEvent()->RemoveListener(&m_beginListener);
            m_source->GetEndCaptureEvent()->RemoveListener(&m_endListener);
            m_source->GetValueChangedEvent()->RemoveListener(&m_valueListener);
        }

        bool IsSourceCaptured() const { return m_source->IsCaptured(); }

    private:
        void OnBeginCapture() { m_owner.OnInputBeginCapture(); }
        void OnEndCapture() { m_owner.OnInputEndCapture(); }
        void OnValueChanged() { m_owner.OnInputChanged(m_name.GetString(), *m_source); }

        TParametrizedCaptureObject& m_owner;
        Core::CCharString m_name;
        ISource* m_source;
        Core::TCommand<THandler, void> m_beginListener{this, &THandler::OnBeginCapture};
        Core::TCommand<THandler, void> m_endListener{this, &THandler::OnEndCapture};
        Core::TCommand<THandler, void> m_valueListener{this, &THandler::OnValueChanged};
    };

    template <class ISource>
    using THandlers = std::unordered_map<std::string, std::unique_ptr<THandler<ISource>>>;

    template <class ISource>
    void Connect(THandlers<ISource>& handlers, const char* name, ISource& source)
    {
        if (name == nullptr)
            return;
        auto found = handlers.find(name);
        if (found != handlers.end()) {
            // The replaced source's part of an open gesture ends with it, or the gesture never would.
            if (found->second->IsSourceCaptured())
                OnInputEndCapture();
            handlers.erase(found);
        }
        handlers.emplace(name, std::make_unique<THandler<ISource>>(*this, name, &source));
    }

    bool SetInput(const char* name, IConstCaptureParam& source) { return m_formula->SetParameter(name, source.GetValue()); }
    bool SetInput(const char* name, IConstCaptureCurve& source)
    {
        return m_formula->SetFunctionParameter(name, &source.GetValue());
    }
    bool SetInput(const char* name, IConstCaptureSurface& source)
    {
        return m_formula->SetBinaryFunctionParameter(name, &source.GetValue());
    }

    template <class ISource>
    void OnInputChanged(const char* name, ISource& source)
    {
        if constexpr (std::is_same_v<F, Math::IConstant>) {
            const double before = m_formula->GetFunction()->GetValue();
            if (!SetInput(name, source))
                return;
            const double after = m_formula->GetFunction()->GetValue();
            if (before == after || (std::isnan(before) && std::isnan(after)))
                return;
        } else if (!SetInput(name, source)) {
            return;
        }
        Notify(this->GetValueChangedEvent());
    }

    void OnInputBeginCapture()
    {
        if (m_inputCaptureCount++ == 0)
            Notify(this->GetBeginCaptureEvent());
    }

    void OnInputEndCapture()
    {
        if (m_inputCaptureCount-- == 1)
            Notify(this->GetEndCaptureEvent());
    }

    static void Notify(Core::IEventProvider* event)
    {
        if (auto* notify = dynamic_cast<Core::INotify*>(event))
            notify->Notify();
    }

    std::unique_ptr<Formula> m_formula;
    THandlers<IConstCaptureParam> m_params;
    THandlers<IConstCaptureCurve> m_curves;
    THandlers<IConstCaptureSurface> m_surfaces;
    int m_inputCaptureCount = 0;
};

using CParametrizedCaptureCurve = TParametrizedCaptureObject<Math::IFunction>;
using CParametrizedCaptureSurface = TParametrizedCaptureObject<Math::IBinaryFunction>;
using CParametrizedCaptureParam = TParametrizedCaptureObject<Math::IConstant>;

} // namespace Zorvik::DataModel::Objects
