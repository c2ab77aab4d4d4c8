#include "Zorvik/CoreUtilities/CClassicLocaleScope.h"

namespace Zorvik::CoreUtilities {

locale_t GetClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return classic;
}

CClassicLocaleScope::CClassicLocaleScope()
    : m_previous(uselocale(GetClassicLocale()))
{
}

CClassicLocaleScope::~CClassicLocaleScope()
{
    uselocale(m_previous);
}

} // namespace Zorvik::CoreUtilities
