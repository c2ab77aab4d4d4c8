/*
 * Keeps an undo history as a list of snapshots with one current position. AddStep writes the
 * target into a snapshot based on the current one, discards what could be redone and appends the
 * new one; Undo and Redo move the position by one and feed the target through MoveTo. A position
 * at the end of the list means that nothing is recorded. AddStep, Undo, Redo and Clear note what
 * was possible before they change anything, to decide which events to fire.
 */
#include "Zorvik/Serialization/CIncrementalHistoryManager.h"

#include "Zorvik/Serialization/CIncrementalMemDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <iterator>

namespace Zorvik::Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target) : m_current(m_steps.end()), m_target(target)
{
    m_context.SetAttribute("ApplicativeContext", "Undo");
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    Clear();
}

void* CIncrementalHistoryManager::GetContext() const
{
    // The pointer is converted to the interface before it becomes void*, so a reader has to cast
    // it back to exactly IConstNamedAttributes.
    const Containers::IConstNamedAttributes* context = &m_context;
    return const_cast<Containers::IConstNamedAttributes*>(context);
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_current != m_steps.end() && std::next(m_current) != m_steps.end();
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return m_current != m_steps.end() && m_current != m_steps.begin();
}

void CIncrementalHistoryManager::DropRedoBranch()
{
    if (m_current == m_steps.end()) {
        return;
    }
    // With snapshots A, B, C, D and B current, D and then C go and the count falls from 4 to 2.
    // B's iterator stays valid because a list keeps the iterators of its other elements.
    while (std::next(m_current) != m_steps.end()) {
        m_steps.pop_back();
        --m_stepCount;
    }
}

void CIncrementalHistoryManager::DropOldestBeyondLimit()
{
    if (m_maxSteps < 0) {
        return;
    }
    // The current snapshot is the newest, so with a limit of at least one it stays.
    while (m_stepCount > m_maxSteps && m_steps.size() > 1) {
        m_steps.pop_front();
        --m_stepCount;
        // The new oldest stands alone; its nested objects keep no links (see the buffer).
        m_steps.front()->SetBase(nullptr);
    }
}

void CIncrementalHistoryManager::AddStep()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    if (m_target == nullptr || m_maxSteps == 0) {
        return;
    }
    CIncrementalMemDataObject* base = m_current != m_steps.end() ? m_current->get() : nullptr;
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(base, false, GetContext());
    m_target->SerializeTo(*snapshot);
    // An unchanged state is dropped before the redo branch is touched, so redo stays possible. The
    // first snapshot has no base and is therefore recorded whatever it holds.
    if (snapshot->IsUnchanged()) {
        return;
    }
    DropRedoBranch();
    m_steps.push_back(std::move(snapshot));
    m_current = std::prev(m_steps.end());
    ++m_stepCount;
    DropOldestBeyondLimit();

    m_stepAdded.Notify();
    if (!couldUndo && CanUndo()) {
        m_canUndoChanged.Notify();
    }
    if (couldRedo) {
        m_canRedoChanged.Notify();
    }
}

void CIncrementalHistoryManager::UpdateCurrentStep()
{
    if (m_target == nullptr) {
        return;
    }
    if (m_current == m_steps.end()) {
        AddStep();
        return;
    }
    CIncrementalMemDataObject& snapshot = **m_current;
    // The base stays, so values equal to it are shared again. Clearing marks the snapshot changed,
    // which is why the mark is reset after it and before the new write.
    snapshot.RemoveAllValues();
    snapshot.ResetUnchanged();
    m_target->SerializeTo(snapshot);
}

void CIncrementalHistoryManager::MoveTo(Steps::iterator next)
{
    m_restoring = true;
    const Steps::iterator leaving = m_current;
    m_current = next;
    CIncrementalMemDataObject difference(nullptr, true, GetContext());
    // A failed read does not undo the move: the position has changed already.
    if (m_incrementalRestore && CIncrementalMemDataObject::BuildDifference(**leaving, **next, difference)) {
        m_target->DeSerializeFrom(difference);
    } else {
        m_target->DeSerializeFrom(**next);
    }
    m_restoring = false;
}

bool CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_target == nullptr) {
        return false;
    }
    const bool couldRedo = CanRedo();
    MoveTo(std::prev(m_current));
    // With two snapshots, undoing the second reaches the first: undo ends and redo begins, so both
    // events fire.
    if (!CanUndo()) {
        m_canUndoChanged.Notify();
    }
    if (!couldRedo) {
        m_canRedoChanged.Notify();
    }
    return true;
}

bool CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_target == nullptr) {
        return false;
    }
    const bool couldUndo = CanUndo();
    MoveTo(std::next(m_current));
    if (!CanRedo()) {
        m_canRedoChanged.Notify();
    }
    if (!couldUndo) {
        m_canUndoChanged.Notify();
    }
    return true;
}

void CIncrementalHistoryManager::Clear()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    m_steps.clear();
    m_current = m_steps.end();
    m_stepCount = 0;
    if (couldRedo) {
        m_canRedoChanged.Notify();
    }
    if (couldUndo) {
        m_canUndoChanged.Notify();
    }
}

} // namespace Zorvik::Serialization
