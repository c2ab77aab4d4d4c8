#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/DataModel/IDisconnectAndPause.h"

#include <list>

namespace Zorvik::DataModel {

// Ties a list of source capture objects S to a list of target capture objects T of the same
// kind: a change of any source makes the link combine the sources (Update) and write the
// targets, and a gesture on a source is repeated on the other targets. Neither list is owned.
// A new link is disabled. One thread: the one that changes the sources; notifications caused
// by the link's own writes are ignored.
template <class S, class T>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause {
public:
    class CItem;

    TMultipleCaptureObjectLink() = default;
    TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
    TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

    ~TMultipleCaptureObjectLink() override
    {
        Enable(false);
        Disconnect();
    }

    // Null is ignored. An active link re-evaluates with the new source.
    void AddSource(S* source)
    {
        if (source == nullptr)
            return;
        CItem& item = m_sources.emplace_back(this, source);
        OnSourceAdded(item);
        RunUpdate(source);
    }

    // Null is ignored. An active link re-evaluates for every target.
    void AddTarget(T* target)
    {
        if (target == nullptr)
            return;
        m_targets.push_back(target);
        RunUpdate(nullptr);
    }

    const std::list<CItem>& GetSources() const { return m_sources; }
    const std::list<T*>& GetTargets() const { return m_targets; }

    // Set: the targets are written only when a source changes, not on adding, enabling or
    // resuming.
    void SetTriggerOnModificationOnly(bool only) { m_updateOnModifyOnly = only; }
    bool IsTriggerOnModificationOnly() const { return m_updateOnModifyOnly; }
    bool IsPaused() const { return m_paused; }

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }

    void Enable(bool enable) override
    {
        const bool was = m_enabled;
        if (enable && !was) {
            m_enabled = true;
            for (const CItem& item : m_sources) {
                if (item.GetSource()->IsCaptured()) {
                    ForwardBeginCapture(nullptr);
                    break;
                }
            }
            if (!m_updateOnModifyOnly && !m_paused)
                RunUpdate(nullptr);
        } else if (!enable && was) {
            m_enabled = false;
            EndForwardedCapture();
        }
        if (was != enable)
            m_enableChanged.Notify();
    }

    void Pause(bool pause) override
    {
        if (m_paused == pause)
            return;
        m_paused = pause;
        if (!pause && m_enabled) {
            Enable(false);
            Enable(true);
        }
    }

    // A gesture the link holds open on its targets is ended before they are dropped, so no
    // target is left in an edit that nobody will end.
    void Disconnect() override
    {
        EndForwardedCapture();
        m_targets.clear();
        m_sources.clear();
        OnSourcesCleared();
    }

    // One source with the three listeners the link keeps on it.
    class CItem {
    public:
        CItem(TMultipleCaptureObjectLink* link, S* source)
            : m_source(source), m_valueChanged(link, source, &TMultipleCaptureObjectLink::OnSourceValueChanged),
              m_beginCapture(link, source, &TMultipleCaptureObjectLink::OnSourceBeginCapture),
              m_endCapture(link, source, &TMultipleCaptureObjectLink::OnSourceEndCapture)
        {
            m_source->GetValueChangedEvent()->AddListener(&m_valueChanged);
            m_source->GetBeginCaptureEvent()->AddListener(&m_beginCapture);
            m_source->GetEndCaptureEvent()->AddListener(&m_endCapture);
        }
        CItem(const CItem&) = delete;
        CItem& operator=(const CItem&) = delete;
        ~CItem()
        {
            m_source->GetValueChangedEvent()->RemoveListener(&m_valueChanged);
            m_source->GetBeginCaptureEvent()->RemoveListener(&m_beginCapture);
            m_source->GetEndCaptureEvent()->RemoveListener(&m_endCapture);
        }

        S* GetSource() const { return m_source; }

    private:
        class CListener : public virtual Core::ICommand {
        public:
            using Handler = void (TMultipleCaptureObjectLink::*)(S*);
            CListener(TMultipleCaptureObjectLink* link, S* source, Handler handler)
                : m_link(link), m_source(source), m_handler(handler)
            {
            }
            bool Execute() override
            {
                (m_link->*m_handler)(m_source);
                return true;
            }

        private:
            TMultipleCaptureObjectLink* m_link;
            S* m_source;
            Handler m_handler;
        };

        S* m_source;
        CListener m_valueChanged;
        CListener m_beginCapture;
        CListener m_endCapture;
    };

protected:
    // Combines the sources and writes the targets; changed is the source that changed, or null
    // when every target is to be written.
    virtual void Update(S* changed) = 0;
    virtual void OnSourceAdded(CItem&) {}
    virtual void OnSourcesCleared() {}

    // Re-evaluates for every target when enabled and not only on modification.
    void Reevaluate()
    {
        if (m_enabled && !m_updateOnModifyOnly)
            RunUpdate(nullptr);
    }

    // Runs Update outside the checks, guarded against the notifications of its own writes.
    void RunGuardedUpdate(S* changed)
    {
        if (m_updating)
            return;
        m_updating = true;
        Update(changed);
        m_updating = false;
    }

    // Whether target is the same object as source.
    static bool IsSameObject(T* target, S* source) { return source != nullptr && static_cast<S*>(target) == source; }

    bool IsCaptureForwarded() const { return m_captureForwarded; }

private:
    void RunUpdate(S* changed)
    {
        if (m_enabled && !m_paused && !m_updateOnModifyOnly)
            RunGuardedUpdate(changed);
    }

    void OnSourceValueChanged(S* source)
    {
        if (m_enabled && !m_paused)
            RunGuardedUpdate(source);
    }

    void OnSourceBeginCapture(S* source)
    {
        if (m_enabled && !m_paused)
            ForwardBeginCapture(source);
    }

    void OnSourceEndCapture(S* source)
    {
        if (!m_enabled || m_paused)
            return;
        m_captureForwarded = false;
        EndCapturesExcept(source);
    }

    void ForwardBeginCapture(S* except)
    {
        m_captureForwarded = true;
        if (m_updating)
            return;
        m_updating = true;
        for (T* target : m_targets) {
            if (!IsSameObject(target, except) && !target->IsCaptured())
                target->BeginCapture();
        }
        m_updating = false;
    }

    void EndForwardedCapture()
    {
        if (!m_captureForwarded)
            return;
        m_captureForwarded = false;
        EndCapturesExcept(nullptr);
    }

    void EndCapturesExcept(S* except)
    {
        if (m_updating)
            return;
        m_updating = true;
        for (T* target : m_targets) {
            if (!IsSameObject(target, except) && target->IsCaptured())
                target->EndCapture();
        }
        m_updating = false;
    }

    std::list<CItem> m_sources;
    std::list<T*> m_targets;
    bool m_enabled = false;
    bool m_paused = false;
    bool m_updateOnModifyOnly = false;
    bool m_updating = false;
    Core::CEventProvider m_enableChanged;
    bool m_captureForwarded = false;
};

} // namespace Zorvik::DataModel
