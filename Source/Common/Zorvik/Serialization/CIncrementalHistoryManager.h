#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Serialization/IHistoryManager.h"

#include <list>
#include <memory>

namespace Zorvik::Serialization {

class CIncrementalMemDataObject;
class ISerializable;

// An undo history of snapshots of an object's whole state, oldest first. Each snapshot
// shares the values that did not change with the snapshot before it, so a step costs what
// changed; undo and redo can feed the object only the values that differ between two
// neighbouring snapshots. Snapshots carry the context "ApplicativeContext" = "Undo".
class CIncrementalHistoryManager : public virtual IHistoryManager {
public:
    // The target is not owned and must outlive the history's use of it.
    explicit CIncrementalHistoryManager(ISerializable* target);
    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;
    ~CIncrementalHistoryManager() override;

    // Snapshots kept at most: -1 for no limit (the start), 0 records nothing.
    void SetMaxSteps(int maxSteps) { m_maxSteps = maxSteps; }
    // Undo and redo feed differences (an incremental stream) instead of whole snapshots.
    void SetIncrementalRestore(bool incremental) { m_incrementalRestore = incremental; }
    int GetStepCount() const { return m_stepCount; }
    Core::IEventProvider& GetStepAddedEvent() { return m_stepAdded; }

    bool CanRedo() const override;
    bool CanUndo() const override;
    bool Redo() override;
    bool Undo() override;
    void AddStep() override;
    void UpdateCurrentStep() override;
    void Clear() override;
    bool IsRestoring() const override { return m_restoring; }
    Core::IEventProvider& GetCanRedoChangedEvent() override { return m_canRedoChanged; }
    Core::IEventProvider& GetCanUndoChangedEvent() override { return m_canUndoChanged; }

private:
    using Steps = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

    void* GetContext() const;
    void DropRedoBranch();
    void DropOldestBeyondLimit();
    // Moves to the neighbouring snapshot and feeds the target what it needs of it.
    void MoveTo(Steps::iterator next);

    Steps m_steps;
    Steps::iterator m_current;
    ISerializable* m_target;
    Core::CEventProvider m_canUndoChanged;
    Core::CEventProvider m_canRedoChanged;
    Core::CEventProvider m_stepAdded;
    Containers::CNamedAttributes m_context;
    int m_stepCount = 0;
    int m_maxSteps = -1;
    bool m_incrementalRestore = false;
    bool m_restoring = false;
};

} // namespace Zorvik::Serialization
