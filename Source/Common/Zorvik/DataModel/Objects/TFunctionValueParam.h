#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::DataModel::Objects {

// A read-only parameter whose value is a function capture object evaluated at the values of
// input parameters. It holds no value: every read evaluates. It describes itself with the
// function's output axis, reports a value change whenever the function or an input changes,
// and reports one gesture while any of its sources is being edited. Sources are not owned;
// they must stay alive until they are replaced or the object is disconnected.
// TKind gives the function capture type, the input count, the output axis and the evaluation.
template <class TKind>
class TFunctionValueParam : public virtual TIConstCaptureObjectWrapper<double, IConstParamInfo> {
public:
    using IFunctionCapture = typename TKind::Capture;
    static constexpr int InputCount = TKind::InputCount;

    TFunctionValueParam(const TFunctionValueParam&) = delete;
    TFunctionValueParam& operator=(const TFunctionValueParam&) = delete;
    ~TFunctionValueParam() override { Disconnect(); }

    // The function at the inputs, or the description's default while a source is missing.
    double GetValue() const override
    {
        double inputs[InputCount];
        for (int i = 0; i < InputCount; ++i) {
            if (m_inputs[i] == nullptr)
                return m_info.GetDefaultValue();
            inputs[i] = m_inputs[i]->GetValue();
        }
        return m_function != nullptr ? TKind::Evaluate(*m_function, inputs) : m_info.GetDefaultValue();
    }

    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }

    bool IsCaptured() const override
    {
        for (const Source& source : m_sources) {
            if (source.captured)
                return true;
        }
        return false;
    }

    const IConstParamInfo& GetInfo() const override { return m_info; }
    IConstParamInfo& GetInfo() override { return m_info; }

    // Lets every source go; the description stays.
    void Disconnect() override
    {
        SetFunction(nullptr);
        for (int i = 0; i < InputCount; ++i)
            SetInput(i, nullptr);
    }

protected:
    TFunctionValueParam()
        : m_info(2, 0, 0, 0),
          m_valueRelay(this, &TFunctionValueParam::OnSourceValueChanged),
          m_descriptionRelay(this, &TFunctionValueParam::CopyDescription)
    {
    }

    void SetFunction(IFunctionCapture* function)
    {
        if (m_function != nullptr) {
            Unbind(m_sources[0]);
            Core::ICommand* relay = &m_descriptionRelay;
            m_function->GetInfo().GetChangedEvent()->DisconnectListener(relay, false);
        }
        m_function = function;
        if (function == nullptr)
            return;
        CopyDescription();
        Bind(m_sources[0], 0, *function);
        function->GetInfo().GetChangedEvent()->AddListener(&m_descriptionRelay);
    }

    void SetInput(int index, IConstCaptureParam* input)
    {
        Source& source = m_sources[index + 1];
        if (m_inputs[index] != nullptr)
            Unbind(source);
        m_inputs[index] = input;
        if (input != nullptr)
            Bind(source, index + 1, *input);
    }

private:
    // Tells the object that one of its sources began or ended a gesture.
    class CCaptureListener : public Core::ICommand {
    public:
        CCaptureListener(TFunctionValueParam& owner, int source, bool begin)
            : m_owner(owner), m_source(source), m_begin(begin)
        {
        }
        bool Execute() override
        {
            m_owner.OnSourceCapture(m_source, m_begin);
            return true;
        }

    private:
        TFunctionValueParam& m_owner;
        int m_source;
        bool m_begin;
    };

    struct Source {
        Core::IValueChangedEventProvider* values = nullptr;
        Core::IConstCapture* capture = nullptr;
        bool captured = false;
        Core::ICommand* beginListener = nullptr;
        Core::ICommand* endListener = nullptr;
    };

    template <class S>
    void Bind(Source& source, int index, S& object)
    {
        source.values = &object;
        source.capture = &object;
        object.GetValueChangedEvent()->AddListener(&m_valueRelay);
        source.beginListener = new CCaptureListener(*this, index, true);
        source.endListener = new CCaptureListener(*this, index, false);
        object.GetBeginCaptureEvent()->AddListener(source.beginListener);
        object.GetEndCaptureEvent()->AddListener(source.endListener);
    }

    // A gesture of the source that is let go ends with it, so the object is never left
    // captured by a source it no longer follows.
    void Unbind(Source& source)
    {
        Core::ICommand* relay = &m_valueRelay;
        source.values->GetValueChangedEvent()->DisconnectListener(relay, false);
        source.capture->GetBeginCaptureEvent()->DisconnectListener(source.beginListener, true);
        source.capture->GetEndCaptureEvent()->DisconnectListener(source.endListener, true);
        source.values = nullptr;
        source.capture = nullptr;
        if (source.captured) {
            source.captured = false;
            if (!IsCaptured())
                m_endCapture.Notify();
        }
    }

    void OnSourceCapture(int index, bool begin)
    {
        const bool wasCaptured = IsCaptured();
        m_sources[index].captured = begin;
        if (begin && !wasCaptured)
            m_beginCapture.Notify();
        else if (!begin && wasCaptured && !IsCaptured())
            m_endCapture.Notify();
    }

    void OnSourceValueChanged() { m_valueChanged.Notify(); }

    void CopyDescription()
    {
        if (m_function != nullptr)
            m_info.CopyFrom(TKind::GetOutputAxis(*m_function));
    }

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    IFunctionCapture* m_function = nullptr;
    IConstCaptureParam* m_inputs[InputCount] = {};
    CParamInfo m_info;
    Source m_sources[InputCount + 1];
    Core::TCommand<TFunctionValueParam, void> m_valueRelay;
    Core::TCommand<TFunctionValueParam, void> m_descriptionRelay;
};

} // namespace Zorvik::DataModel::Objects
