#pragma once

#include "Zorvik/Core/ICommand.h"

#include <vector>

namespace Zorvik::AppEngine {

// Steps of a model build queued while the model text is read (connect commands, collection
// counts, post-build work) and run once, in the order they were queued, when the model is
// built. The list owns its commands until they have run or it is emptied.
class CBuildCommandList {
public:
    using ICommand = Core::TIReturnCommand<bool>;

    CBuildCommandList() = default;
    CBuildCommandList(const CBuildCommandList&) = delete;
    CBuildCommandList& operator=(const CBuildCommandList&) = delete;
    ~CBuildCommandList() { DeleteAll(); }

    // The list takes the command; false for null.
    bool Append(ICommand* command);
    // Runs every command once in order, those a command queues meanwhile included; a failure
    // does not stop the others. Then the list is emptied. True when every command succeeded.
    bool ExecuteAll();
    void DeleteAll();
    int GetCount() const { return static_cast<int>(m_commands.size()); }

private:
    std::vector<ICommand*> m_commands;
};

} // namespace Zorvik::AppEngine
