#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Serialization/IHistoryManager.h"

namespace ZorvikTest {

// An undo history that counts the steps it is asked to record; restoring is set by the test.
class CTestHistory : public Zorvik::Serialization::IHistoryManager {
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return steps > 0; }
    bool Redo() override { return false; }
    bool Undo() override { return ++undos > 0; }
    void AddStep() override { ++steps; }
    void UpdateCurrentStep() override { ++updates; }
    void Clear() override { steps = 0; }
    bool IsRestoring() const override { return restoring; }
    Zorvik::Core::IEventProvider& GetCanRedoChangedEvent() override { return m_redo; }
    Zorvik::Core::IEventProvider& GetCanUndoChangedEvent() override { return m_undo; }

    // The history's undo state changed.
    void NotifyCanUndoChanged() { m_undo.Notify(); }

    int steps = 0;
    int updates = 0;
    int undos = 0;
    bool restoring = false;

private:
    Zorvik::Core::CEventProvider m_redo;
    Zorvik::Core::CEventProvider m_undo;
};

} // namespace ZorvikTest
