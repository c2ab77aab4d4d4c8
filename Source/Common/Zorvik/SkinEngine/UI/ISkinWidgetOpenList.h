#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::AppEngine {

// Deferred open commands of a skin or window: native windows and widgets that can only be
// created once their parent window exists. Running the list (Execute) tries every entry not
// yet done and answers whether all are done. Lists nest: a child list is an entry of its
// parent and follows its activation and resets.
class ISkinWidgetOpenList : public virtual Core::TIReturnCommand<bool> {
public:
    // The list owns the command.
    virtual void AddCommand(Core::TIReturnCommand<bool>* command) = 0;
    // The child is not owned; an active list runs it at once.
    virtual void AddChildList(ISkinWidgetOpenList* list) = 0;
    virtual void RemoveChildList(ISkinWidgetOpenList* list) = 0;
    // Every entry, child lists' included, is to be run again.
    virtual void Reset() = 0;
    // Destroys the commands (not the child lists) and empties the list.
    virtual void Clear() = 0;
    virtual bool IsActive() const = 0;
    // Passed down to every child list.
    virtual void SetActive(bool active) = 0;
};

} // namespace Zorvik::AppEngine
