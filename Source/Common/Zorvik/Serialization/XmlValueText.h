#pragma once

#include <cstdint>
#include <string>

// The texts of numbers and names in XML data objects, independent of every locale: a full
// stop as decimal mark, no digit grouping.
namespace Zorvik::Serialization {

// Decimal integers; booleans as "1" and "0"; Float32 widened to double with 11 significant
// digits (%.11g) and Float64 with 20 (%.20g), so both read back to the same value; infinities
// and NaN as "inf", "-inf", "nan", "-nan".
std::string FormatValueText(int value);
std::string FormatValueText(std::int64_t value);
std::string FormatValueText(bool value);
std::string FormatValueText(float value);
std::string FormatValueText(double value);

// Leading white space and a plus sign are skipped, parsing stops at the first character that
// cannot continue the number. False, with the output untouched, when no number starts the
// text or it is out of range; a boolean must be the integer 0 or 1.
bool ParseValueText(const char* text, int* value);
bool ParseValueText(const char* text, std::int64_t* value);
bool ParseValueText(const char* text, bool* value);
bool ParseValueText(const char* text, float* value);
bool ParseValueText(const char* text, double* value);

// A name that the XML parser reads back as one element or attribute name.
bool IsXmlName(const char* name);

} // namespace Zorvik::Serialization
