/*
 * Shares native fonts between equal descriptions by counting holders under one lock. Acquire adds
 * a holder to a found record or creates the font, and each Acquire needs one Release with an equal
 * description.
 */
#include "Zorvik/Graphics/CFontManager.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/CSharedHandleRecord.h"

namespace Zorvik::Graphics {

CFontManager::CFontManager()
{
    m_fonts.max_load_factor(1.0f);
}

CFontManager::~CFontManager()
{
    // Fonts still acquired at exit belong to holders that outlive the cache; their native
    // fonts go with the process.
    for (auto& entry : m_fonts)
        entry.second->ClearOwnership();
}

Platform::HFONT CFontManager::Acquire(const IFontDescription& description)
{
    Core::CAutoLock lock(m_lock);
    CFontDescription key(description);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        found->second->Share();
        return static_cast<Platform::HFONT>(found->second->GetHandle());
    }
    CFont temporary(description);
    // Detach takes the font out of the temporary, whose destructor would otherwise delete the
    // handle now being cached.
    Platform::HFONT font = temporary.Detach();
    m_fonts.emplace(key, CSharedHandleRecord::Create(font));
    return font;
}

void CFontManager::Release(const IFontDescription& description)
{
    Core::CAutoLock lock(m_lock);
    auto found = m_fonts.find(CFontDescription(description));
    if (found == m_fonts.end())
        return;
    CSharedHandleRecord* record = found->second;
    // A count of 1 means this is the last holder, so the entry goes first; the record pointer was
    // saved because erase invalidates the iterator.
    if (record->GetCount() == 1)
        m_fonts.erase(found);
    record->Release();
}

std::size_t CFontManager::GetCount()
{
    Core::CAutoLock lock(m_lock);
    return m_fonts.size();
}

CFontManager& GetFontManager()
{
    static CFontManager manager;
    return manager;
}

} // namespace Zorvik::Graphics
