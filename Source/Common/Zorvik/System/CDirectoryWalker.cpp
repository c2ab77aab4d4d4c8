/*
 * Reads the whole folder into a list at MoveToBegin and steps an index through it, so later
 * changes on disk show only after another MoveToBegin.
 */
#include "Zorvik/System/CDirectoryWalker.h"

namespace Zorvik::System {

CDirectoryWalker::CDirectoryWalker(const char* folder) : m_folder(folder)
{
}

bool CDirectoryWalker::IsAtEnd() const
{
    return m_position >= m_entries.size();
}

void CDirectoryWalker::MoveToEnd()
{
    m_entries.clear();
    m_position = 0;
}

void CDirectoryWalker::MoveToBegin()
{
    Platform::ListFolder(m_folder.GetString(), m_entries);
    m_position = 0;
}

void CDirectoryWalker::MoveNext()
{
    if (m_position < m_entries.size())
        ++m_position;
    // Stepping past the last entry drops the list, and with it the names GetValue pointed to.
    if (IsAtEnd())
        MoveToEnd();
}

const char* CDirectoryWalker::GetValue() const
{
    return IsAtEnd() ? "" : m_entries[m_position].name.c_str();
}

bool CDirectoryWalker::IsFolder() const
{
    return !IsAtEnd() && m_entries[m_position].isFolder;
}

} // namespace Zorvik::System
