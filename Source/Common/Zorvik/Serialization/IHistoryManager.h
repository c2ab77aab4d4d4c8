#pragma once

namespace Zorvik::Core {
class IEventProvider;
}

namespace Zorvik::Serialization {

// The undo and redo history of an object's state.
class IHistoryManager {
public:
    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual bool Redo() = 0;
    virtual bool Undo() = 0;
    // Records the present state as a new step after the current one.
    virtual void AddStep() = 0;
    // Records the present state into the current step (a new step when there is none).
    virtual void UpdateCurrentStep() = 0;
    virtual void Clear() = 0;
    // True while an undo or redo feeds the object: its changes are no new steps.
    virtual bool IsRestoring() const = 0;
    virtual Core::IEventProvider& GetCanRedoChangedEvent() = 0;
    virtual Core::IEventProvider& GetCanUndoChangedEvent() = 0;
    virtual ~IHistoryManager() = default;
};

} // namespace Zorvik::Serialization
