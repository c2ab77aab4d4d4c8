#pragma once

#include "Zorvik/Core/CEventProviderWrapper.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"

#include <vector>

namespace Zorvik::DataModel {

// A read-only capture object that mirrors one object chosen by index from a list: its value,
// gesture state, events and description are those of the selected object; with nothing
// selected (index -1) its value is its description's default and it is not captured. Objects
// are added in list order. One thread.
template <class IInfo, class CInfo>
class TConstCaptureObjectSelector : public virtual TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>,
                                    public virtual Core::IDisconnect {
public:
    using Value = typename TCaptureKind<IInfo>::Value;
    using IObject = TIConstCaptureObject<Value, IInfo>;

    TConstCaptureObjectSelector() = default;
    TConstCaptureObjectSelector(const TConstCaptureObjectSelector&) = delete;
    TConstCaptureObjectSelector& operator=(const TConstCaptureObjectSelector&) = delete;
    ~TConstCaptureObjectSelector() override { Select(-1); }

    virtual void AddObject(IObject* object) { m_objects.push_back(object); }

    // The index is clamped to -1 (nothing) .. the last object; selecting the current index does
    // nothing. A change of gesture state is told around the value change: a begin before it,
    // an end after it.
    virtual void Select(int index)
    {
        const int last = static_cast<int>(m_objects.size()) - 1;
        index = index < -1 ? -1 : (index > last ? last : index);
        if (index == m_selected)
            return;
        Unhook();
        const bool wasCaptured = IsCaptured();
        m_selected = index;
        IObject* selected = GetSelected();
        m_valueChanged.SetSource(selected != nullptr ? selected->GetValueChangedEvent() : nullptr);
        m_beginCapture.SetSource(selected != nullptr ? selected->GetBeginCaptureEvent() : nullptr);
        m_endCapture.SetSource(selected != nullptr ? selected->GetEndCaptureEvent() : nullptr);
        if (selected != nullptr)
            selected->GetInfo().GetChangedEvent()->AddListener(&m_infoListener);
        RefreshInfo();
        const bool captured = IsCaptured();
        if (!wasCaptured && captured)
            m_beginCapture.Notify();
        m_valueChanged.Notify();
        if (wasCaptured && !captured)
            m_endCapture.Notify();
    }

    virtual int GetSelectedIndex() const { return m_selected; }

    Value GetValue() const override
    {
        const IObject* selected = GetSelected();
        return selected != nullptr ? selected->GetValue() : m_info.GetDefaultValue();
    }
    bool IsCaptured() const override
    {
        const IObject* selected = GetSelected();
        return selected != nullptr && selected->IsCaptured();
    }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    const IInfo& GetInfo() const override { return m_info; }
    IInfo& GetInfo() override { return m_info; }

    // Forgets every object without notifying. The selected object's description is no longer
    // listened to either, so the objects may go before the selector.
    void Disconnect() override
    {
        Unhook();
        m_valueChanged.SetSource(nullptr);
        m_beginCapture.SetSource(nullptr);
        m_endCapture.SetSource(nullptr);
        m_objects.clear();
        m_selected = -1;
    }

private:
    IObject* GetSelected() const { return m_selected >= 0 ? m_objects[static_cast<std::size_t>(m_selected)] : nullptr; }

    void Unhook()
    {
        if (IObject* selected = GetSelected())
            selected->GetInfo().GetChangedEvent()->RemoveListener(&m_infoListener);
    }

    // The selected object's description with its metadata attached, or an empty one.
    void RefreshInfo()
    {
        IObject* selected = GetSelected();
        if (selected == nullptr) {
            m_info.CopyFrom(CInfo());
            return;
        }
        m_info.CopyFrom(selected->GetInfo());
        m_info.AttachMetadata(selected->GetInfo().GetMetadata(), 0);
    }

    Core::CEventProviderWrapper m_valueChanged;
    Core::CEventProviderWrapper m_beginCapture;
    Core::CEventProviderWrapper m_endCapture;
    CInfo m_info;
    Core::TCommand<TConstCaptureObjectSelector, void> m_infoListener{this, &TConstCaptureObjectSelector::RefreshInfo};
    std::vector<IObject*> m_objects;
    int m_selected = -1;
};

// The selector of read-only custom properties.
using CConstPropertySelector = TConstCaptureObjectSelector<Objects::IConstCustomPropertyInfo, Objects::CCustomPropertyInfo>;

} // namespace Zorvik::DataModel
