/*
 * Turns the events of hosted parameters into change notices and undo steps, and carries the bypass
 * both ways between its parameter and the processor. The gesture count and the changed flag are
 * guarded by m_gestureLock, as the events may come from any thread; the work that follows goes
 * through Post to the invoker's thread. The first change posts NotifyChange, and the end of the
 * last open gesture posts CommitChange, which clears the flag for the next round.
 */
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::Audio::PluginHost {

void CLoadAudioPluginAction::OnTrackUndoChanged()
{
    if (m_trackUndoParam != nullptr)
        m_trackUndo = m_trackUndoParam->GetValue() != 0.0;
}

void CLoadAudioPluginAction::OnBypassParamChanged()
{
    if (m_plugin != nullptr && m_bypass != nullptr)
        m_plugin->GetAudioProcessor().SetBypass(m_bypass->GetValue() != 0.0);
}

void CLoadAudioPluginAction::OnPluginBypassChanged()
{
    if (m_plugin != nullptr)
        Write(m_bypass, m_plugin->GetAudioProcessor().IsBypassed() ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::Post(void (CLoadAudioPluginAction::*work)())
{
    // Without an invoker the work is dropped, even on the right thread.
    System::IThreadInvoker* invoker = m_invoker;
    if (invoker == nullptr)
        return;
    if (invoker->IsInvokerThread()) {
        (this->*work)();
        return;
    }
    // Not waited for; dropped when the action is gone before it runs.
    invoker->InvokeAsync(new System::TLiveTargetCommand<CLoadAudioPluginAction>(
                             m_live, [work](CLoadAudioPluginAction& action) { (action.*work)(); }),
                         true);
}

void CLoadAudioPluginAction::OnHostedBeginCapture()
{
    const Core::CAutoLock guard(m_gestureLock);
    ++m_gestures;
}

void CLoadAudioPluginAction::OnHostedValueChanged()
{
    // Later changes of a gesture return here without taking the lock. The second test, under the
    // lock, lets one thread post when two get past this one together.
    if (m_changedDuringGesture.load(std::memory_order_acquire))
        return;
    {
        const Core::CAutoLock guard(m_gestureLock);
        if (m_changedDuringGesture)
            return;
        m_changedDuringGesture = true;
    }
    Post(&CLoadAudioPluginAction::NotifyChange);
}

void CLoadAudioPluginAction::OnHostedEndCapture()
{
    {
        const Core::CAutoLock guard(m_gestureLock);
        // An end whose begin came before the action listened must not take the count below 0. With
        // two overlapping gestures the first end leaves 1 and returns, and the second goes on to
        // the commit.
        if (m_gestures > 0)
            --m_gestures;
        if (m_gestures > 0)
            return;
        // Without a commit to come the flag is cleared here: else the next gestures would
        // announce nothing until the plug-in is unloaded.
        if (!m_trackUndo || m_invoker == nullptr) {
            m_changedDuringGesture = false;
            return;
        }
    }
    Post(&CLoadAudioPluginAction::CommitChange);
}

void CLoadAudioPluginAction::NotifyChange()
{
    if (m_changeNotifier != nullptr)
        m_changeNotifier->Execute();
}

void CLoadAudioPluginAction::CommitChange()
{
    if (!m_trackUndo)
        return;
    bool commit = false;
    {
        const Core::CAutoLock guard(m_gestureLock);
        // Tested and cleared under one lock, so a change that comes later sets the flag anew. A
        // gesture that changed nothing commits nothing.
        commit = m_gestures == 0 && m_changedDuringGesture;
        m_changedDuringGesture = false;
    }
    if (!commit)
        return;
    if (m_editBracket != nullptr)
        m_editBracket->BeginCapture();
    // Runs between begin and end of the bracket, so what the notifier does falls inside that one
    // capture.
    NotifyChange();
    if (m_editBracket != nullptr)
        m_editBracket->EndCapture();
}

} // namespace Zorvik::Audio::PluginHost
