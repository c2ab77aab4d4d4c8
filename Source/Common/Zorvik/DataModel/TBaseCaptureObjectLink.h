#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/IDisconnectAndPause.h"

namespace Zorvik::DataModel {

// Keeps a target capture object T in step with a source capture object S: source changes are
// written into the target (Update) and edit gestures on the source are repeated on the
// target. A new link is disabled; a disabled or paused link ignores its source. Neither object
// is owned. One thread: the one that changes the source.
template <class S, class T>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause {
public:
    TBaseCaptureObjectLink(S* source, T* target)
        : m_valueChangedListener(this, &TBaseCaptureObjectLink::OnValueChanged),
          m_beginCaptureListener(this, &TBaseCaptureObjectLink::OnBeginCapture),
          m_endCaptureListener(this, &TBaseCaptureObjectLink::OnEndCapture)
    {
        SetCaptureObject(source);
        OnTargetChanging();
        m_target = target;
        OnTargetChanged();
        if (m_target != nullptr && !m_triggerOnModificationOnly)
            OnValueChanged();
    }
    TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
    TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

    ~TBaseCaptureObjectLink() override
    {
        Disconnect();
        m_enabled = false;
    }

    S* GetCaptureObject() const { return m_source; }
    T* GetTarget() const { return m_target; }

    // Moves the link's listeners to a new source; an enabled link re-synchronises with it.
    void SetCaptureObject(S* source)
    {
        const bool wasEnabled = m_enabled;
        Enable(false);
        if (m_source != nullptr) {
            m_source->GetValueChangedEvent()->RemoveListener(&m_valueChangedListener);
            m_source->GetBeginCaptureEvent()->RemoveListener(&m_beginCaptureListener);
            m_source->GetEndCaptureEvent()->RemoveListener(&m_endCaptureListener);
        }
        OnSourceChanging();
        m_source = source;
        if (m_source != nullptr) {
            m_source->GetValueChangedEvent()->AddListener(&m_valueChangedListener);
            m_source->GetBeginCaptureEvent()->AddListener(&m_beginCaptureListener);
            m_source->GetEndCaptureEvent()->AddListener(&m_endCaptureListener);
        }
        OnSourceChanged();
        Enable(wasEnabled);
    }

    // A target replaced mid-gesture gets its gesture ended and the new target takes the
    // gesture over, so each target sees one begin and one end.
    void SetTarget(T* target)
    {
        const bool handOver = m_capturingTarget && target != m_target;
        if (handOver)
            EndTargetCapture();
        OnTargetChanging();
        m_target = target;
        OnTargetChanged();
        if (handOver && m_target != nullptr) {
            m_capturingTarget = true;
            m_target->BeginCapture();
        }
        if (m_target != nullptr && !m_triggerOnModificationOnly)
            OnValueChanged();
    }

    // Set: the target is written only when the source changes, not on connection, enabling or
    // resuming.
    void SetTriggerOnModificationOnly(bool only) { m_triggerOnModificationOnly = only; }
    bool IsTriggerOnModificationOnly() const { return m_triggerOnModificationOnly; }

    bool IsPaused() const { return m_paused; }

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }

    void Enable(bool enable) override
    {
        if (m_enabled == enable)
            return;
        ApplyEnabled(enable);
        m_enableChanged.Notify();
    }

    // A gesture the link holds open on the target is ended before the target is dropped, so
    // the target is not left in an edit that nobody will end.
    void Disconnect() override
    {
        EndTargetCapture();
        SetTarget(nullptr);
        SetCaptureObject(nullptr);
    }

    void Pause(bool pause) override
    {
        if (m_paused == pause)
            return;
        m_paused = pause;
        if (pause || !m_enabled)
            return;
        if (m_source != nullptr) {
            m_enabled = false;
            EndTargetCapture();
            OnDisable();
        }
        m_enabled = false;
        ApplyEnabled(true);
    }

protected:
    // Transfers the source's value to the target.
    virtual void Update() = 0;
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnSourceChanging() {}
    virtual void OnSourceChanged() {}
    virtual void OnTargetChanging() {}
    virtual void OnTargetChanged() {}

    virtual void OnBeginCapture()
    {
        if (!IsActive() || m_target == nullptr)
            return;
        m_capturingTarget = true;
        m_target->BeginCapture();
    }

    virtual void OnValueChanged()
    {
        if (IsActive())
            Update();
    }

    virtual void OnEndCapture()
    {
        if (!IsActive() || m_target == nullptr)
            return;
        m_capturingTarget = false;
        m_target->EndCapture();
    }

    bool IsActive() const { return m_enabled && !m_paused; }
    bool IsCapturingTarget() const { return m_capturingTarget; }

    // Ends the gesture the link holds open on the target, if any.
    void EndTargetCapture()
    {
        if (!m_capturingTarget)
            return;
        m_capturingTarget = false;
        if (m_target != nullptr)
            m_target->EndCapture();
    }

private:
    void ApplyEnabled(bool enable)
    {
        if (m_source == nullptr) {
            m_enabled = enable;
            return;
        }
        if (enable && !m_enabled) {
            m_enabled = true;
            if (m_source->IsCaptured())
                OnBeginCapture();
            OnEnable();
            if (!m_triggerOnModificationOnly)
                OnValueChanged();
        } else if (!enable && m_enabled) {
            m_enabled = false;
            EndTargetCapture();
            OnDisable();
        }
        m_enabled = enable;
    }

    S* m_source = nullptr;
    T* m_target = nullptr;
    bool m_triggerOnModificationOnly = false;
    bool m_capturingTarget = false;
    Core::TCommand<TBaseCaptureObjectLink, void> m_valueChangedListener;
    Core::TCommand<TBaseCaptureObjectLink, void> m_beginCaptureListener;
    Core::TCommand<TBaseCaptureObjectLink, void> m_endCaptureListener;
    bool m_enabled = false;
    bool m_paused = false;
    Core::CEventProvider m_enableChanged;
};

} // namespace Zorvik::DataModel
