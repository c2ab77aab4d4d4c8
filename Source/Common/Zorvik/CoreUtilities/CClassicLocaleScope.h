#pragma once

#include <locale.h>

namespace Zorvik::CoreUtilities {

// The classic ("C") locale, created once for the process and never freed.
locale_t GetClassicLocale();

// Switches the calling thread to the classic locale for the lifetime of the scope, so the
// C library formats and parses numbers with "." whatever the host set process-wide.
class CClassicLocaleScope {
public:
    CClassicLocaleScope();
    ~CClassicLocaleScope();
    CClassicLocaleScope(const CClassicLocaleScope&) = delete;
    CClassicLocaleScope& operator=(const CClassicLocaleScope&) = delete;

private:
    locale_t m_previous;
};

} // namespace Zorvik::CoreUtilities
