#include "Zorvik/System/CVisitedFolders.h"

namespace Zorvik::System {

bool CVisitedFolders::Enter(const char* folder)
{
    Platform::CFileIdentity identity;
    return Platform::GetFileIdentity(folder, identity) && m_entered.emplace(identity.device, identity.inode).second;
}

bool CVisitedFolders::WasEntered(const char* folder) const
{
    Platform::CFileIdentity identity;
    return Platform::GetFileIdentity(folder, identity) && m_entered.count({identity.device, identity.inode}) > 0;
}

} // namespace Zorvik::System
