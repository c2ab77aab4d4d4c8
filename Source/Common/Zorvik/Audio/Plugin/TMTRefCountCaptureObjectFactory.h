#pragma once

#include "Platform/System/Threads.h"
#include "Zorvik/Audio/Plugin/TMTCaptureObjectFactoryBase.h"
#include "Zorvik/Audio/Plugin/TMTRefCountItemKind.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/System/CCriticalSection.h"
#include <list>
#include <memory>

namespace Zorvik::Audio::Plugin {

// An input value of the plug-in (a text, curve, surface or custom property) that the user
// interface writes and the audio side reads. Every new value is published as an immutable
// shared item; the audio side takes the newest item by reference under the shared lock.
// A replaced item is retired and released only once nothing but the retired list refers to
// it, by the next publication or a periodic release step, so no value is freed while the
// audio side may still read it, and the audio side never copies or frees one.
//
// Locks: the shared lock (the plug-in's input-objects lock, or none) guards the current item
// and the changed flag, and is held only for pointer exchanges and the copies CreateValue
// makes; the own lock guards the retired list. Publishing takes the shared lock and then the
// own lock, never both at once. Events are notified outside both.
template <class V, class IConstInfo, class CInfo>
class TMTRefCountCaptureObjectFactory : public TMTCaptureObjectFactoryBase<V, IConstInfo, CInfo> {
    using Base = TMTCaptureObjectFactoryBase<V, IConstInfo, CInfo>;
    using Base::m_changed;
    using Base::m_sharedLock;
    using Base::m_valueChanged;

public:
    using Kind = TMTRefCountItemKind<V>;
    using Item = typename Kind::Item;
    using Copy = typename Kind::Copy;
    using SharedItem = typename Kind::SharedItem;
    using Equals = typename DataModel::TCaptureKind<IConstInfo>::Equals;
    // Runs on each new copy that SetValue publishes.
    using Initializer = Core::TIArgCommand<Copy>;
    // The value as it lies in memory: the text pointer, or the object.
    using Stored = std::remove_reference_t<V>;

    TMTRefCountCaptureObjectFactory() = default;
    TMTRefCountCaptureObjectFactory(const TMTRefCountCaptureObjectFactory&) = delete;
    TMTRefCountCaptureObjectFactory& operator=(const TMTRefCountCaptureObjectFactory&) = delete;

    // The property sets must have dropped their references before: the current item is
    // released once and every retired item once, whatever its count.
    ~TMTRefCountCaptureObjectFactory() override
    {
        if (m_current != nullptr)
            m_current->Release();
        const Core::CAutoLock guard(m_ownLock);
        for (SharedItem* item : m_retired)
            item->Release();
        m_retired.clear();
    }

    // A new copy of the current value owned by the caller; null before the first publication.
    Copy CreateValue() const override
    {
        const Core::CAutoLock guard(m_sharedLock);
        return m_current != nullptr ? Kind::Clone(m_current->GetItem()) : nullptr;
    }

    // Publishes a copy of the value when it differs from the current one.
    void SetValue(V value) override { Publish(&value, nullptr); }

    // Takes over a value the caller owns: published as it is when it differs from the current
    // one (without the initialiser), else retired to be freed by a release step. A null object,
    // or the very object the current item holds, is not taken.
    void AdoptValue(Copy value)
    {
        if constexpr (std::is_reference_v<V>) {
            if (value == nullptr)
                return;
        }
        Publish(nullptr, value);
    }

    // Owned from now on; null removes it.
    void SetValueInitializer(Initializer* initializer) { m_initializer.reset(initializer); }

    // For the audio side, under the shared lock: the newest item (the caller adds its own
    // reference), and whether it was published since the flag was last cleared.
    SharedItem* GetCurrentItem() const { return m_current; }
    // Under the shared lock: the current value, for the plug-in to take back at shut-down what
    // the value holds of it; null for none. Objects only.
    auto* GetHeldObject() const
    {
        using Object = std::remove_const_t<std::remove_pointer_t<Item>>;
        return m_current != nullptr ? const_cast<Object*>(m_current->GetItem()) : nullptr;
    }

    // The current item with a reference of the caller's own, so that a concurrent publisher
    // cannot free it while the caller looks at it; null before the first publication.
    SharedItem* TakeCurrentItem() const
    {
        const Core::CAutoLock guard(m_sharedLock);
        if (m_current != nullptr)
            m_current->AddRef();
        return m_current;
    }

    // Publishes the value (owned from here on) in place of the item, as long as the item is still
    // the current one: a value published since it was taken is newer, and the value is freed.
    // False then.
    bool ReplaceItem(const SharedItem* item, Copy value)
    {
        SharedItem* made = Kind::MakeAdopted(value);
        SharedItem* toRetire = nullptr;
        {
            const Core::CAutoLock guard(m_sharedLock);
            if (m_current == item && item != nullptr) {
                toRetire = m_current;
                m_current = made;
                m_changed.store(true, std::memory_order_relaxed);
            }
        }
        if (toRetire == nullptr) {
            made->Release();
            return false;
        }
        {
            const Core::CAutoLock guard(m_ownLock);
            m_retired.push_back(toRetire);
            ReleaseRetiredValues();
        }
        m_valueChanged.Notify();
        return true;
    }

    // Releases the retired items that only the list still refers to; nothing when the factory
    // is restricted to another thread.
    void ReleaseRetiredValues()
    {
        const Core::CAutoLock guard(m_ownLock);
        if (m_ownerRestricted && m_ownerThread != Platform::GetCurrentThreadId())
            return;
        for (auto it = m_retired.begin(); it != m_retired.end();) {
            if ((*it)->GetRefCount() == 1) {
                (*it)->Release();
                it = m_retired.erase(it);
            } else {
                ++it;
            }
        }
    }

    // From now on retired values are released only on the calling thread.
    void RestrictToThisThread()
    {
        const Core::CAutoLock guard(m_ownLock);
        m_ownerRestricted = true;
        m_ownerThread = Platform::GetCurrentThreadId();
    }

    // Makes the calling thread the owner and releases what it may.
    void TakeOwnership()
    {
        const Core::CAutoLock guard(m_ownLock);
        m_ownerThread = Platform::GetCurrentThreadId();
        ReleaseRetiredValues();
    }

    int GetRetiredCount() const
    {
        const Core::CAutoLock guard(m_ownLock);
        return static_cast<int>(m_retired.size());
    }

private:
    // Exactly one of copied (a value the caller keeps) and adopted (a value handed over).
    void Publish(const Stored* copied, Copy adopted)
    {
        SharedItem* held = TakeCurrentItem();
        const bool heldItself = held != nullptr && adopted != nullptr && held->GetItem() == adopted;
        const bool isNew = held == nullptr || !IsSameValue(copied, adopted, held->GetItem());
        if (held != nullptr)
            held->Release();
        if (heldItself)
            return;

        SharedItem* toRetire = nullptr;
        if (isNew) {
            SharedItem* item = copied != nullptr ? MakeCopiedItem(*copied) : Kind::MakeAdopted(adopted);
            {
                const Core::CAutoLock guard(m_sharedLock);
                toRetire = m_current;
                m_current = item;
                m_changed.store(true, std::memory_order_relaxed);
            }
        } else if (copied == nullptr) {
            toRetire = Kind::MakeAdopted(adopted);
        }

        {
            const Core::CAutoLock guard(m_ownLock);
            if (toRetire != nullptr)
                m_retired.push_back(toRetire);
            ReleaseRetiredValues();
        }
        if (isNew)
            m_valueChanged.Notify();
    }

    static bool IsSameValue(const Stored* copied, Copy adopted, Item held)
    {
        if constexpr (std::is_reference_v<V>)
            return Equals{}(copied != nullptr ? *copied : *adopted, Kind::ValueOf(held));
        else
            return Equals{}(copied != nullptr ? *copied : adopted, Kind::ValueOf(held));
    }

    SharedItem* MakeCopiedItem(V value)
    {
        if constexpr (std::is_reference_v<V>) {
            Copy copy = value.Clone();
            if (m_initializer != nullptr)
                m_initializer->Execute(copy);
            return Kind::MakeAdopted(copy);
        } else {
            return Kind::MakeCopied(value);
        }
    }

    SharedItem* m_current = nullptr;
    mutable System::CCriticalSection m_ownLock;
    std::list<SharedItem*> m_retired;
    Platform::DWORD m_ownerThread = 0;
    bool m_ownerRestricted = false;
    std::unique_ptr<Initializer> m_initializer;
};

} // namespace Zorvik::Audio::Plugin
