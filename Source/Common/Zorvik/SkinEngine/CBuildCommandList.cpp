#include "Zorvik/SkinEngine/CBuildCommandList.h"

namespace Zorvik::AppEngine {

bool CBuildCommandList::Append(ICommand* command)
{
    if (command == nullptr)
        return false;
    m_commands.push_back(command);
    return true;
}

bool CBuildCommandList::ExecuteAll()
{
    bool result = true;
    // By index: a command may queue further commands, which run in this pass too.
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        result = m_commands[i]->Execute() && result;
    DeleteAll();
    return result;
}

void CBuildCommandList::DeleteAll()
{
    std::vector<ICommand*> commands;
    commands.swap(m_commands);
    for (ICommand* command : commands)
        delete command;
}

} // namespace Zorvik::AppEngine
