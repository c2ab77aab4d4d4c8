#pragma once

#include <clocale>
#include <string>

// Switches LC_NUMERIC to a decimal-comma locale for the scope, when the system has one, so
// tests show that numbers are formatted and parsed whatever the process locale is.
class CDecimalCommaLocale {
public:
    CDecimalCommaLocale()
    {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        m_saved = previous != nullptr ? previous : "C";
        m_switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                     std::setlocale(LC_NUMERIC, "de_DE.utf8") != nullptr ||
                     std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    }
    ~CDecimalCommaLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    CDecimalCommaLocale(const CDecimalCommaLocale&) = delete;
    CDecimalCommaLocale& operator=(const CDecimalCommaLocale&) = delete;

    bool IsSwitched() const { return m_switched; }

private:
    std::string m_saved;
    bool m_switched = false;
};
