/*
 * Gives a preset entry its path, name and index, and passes loading on to its owner.
 */
#include "Zorvik/Audio/Plugin/CXMLPresetFile.h"

#include "Zorvik/Audio/Plugin/IPresetFileLoader.h"
#include "Zorvik/System/PathFunctions.h"

namespace Zorvik::Audio::Plugin {

bool CXMLPresetFile::Load(const char* context)
{
    return m_owner != nullptr && m_owner->LoadPresetFile(m_path.GetString(), context, m_index);
}

void CXMLPresetFile::SetFile(int index, const char* path)
{
    m_index = index;
    m_path = path;
    // Derived from the stored path, so m_path is set first: "Bass/Warm.preset" gives "Warm".
    m_name = Core::CCharString(System::GetFileNameWithoutExtension(m_path.GetString()), true);
}

} // namespace Zorvik::Audio::Plugin
