#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Graphics/CFontDescription.h"
#include "Zorvik/System/CCriticalSection.h"

#include <boost/unordered_map.hpp>

namespace Zorvik::Graphics {

class CSharedHandleRecord;

// The process's cache of native fonts by description: equal descriptions share one font,
// which lives from its first acquisition to the release that balances the last one.
class CFontManager {
public:
    CFontManager();
    virtual ~CFontManager();
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;

    virtual Platform::HFONT Acquire(const IFontDescription& description);
    // A description that holds nothing here changes nothing.
    virtual void Release(const IFontDescription& description);

    // How many different fonts are held.
    std::size_t GetCount();

private:
    System::CCriticalSection m_lock;
    boost::unordered_map<CFontDescription, CSharedHandleRecord*, CFontDescriptionHash, CFontDescriptionEquals> m_fonts;
};

CFontManager& GetFontManager();

} // namespace Zorvik::Graphics
