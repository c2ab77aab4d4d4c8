#pragma once

// Functions on plain zero-terminated texts; every text argument may be null.
namespace Zorvik::CoreUtilities {

// Two nulls are equal; a null is unequal to any text.
bool StrEqual(const char* a, const char* b);
// 0 for null.
int StrLength(const char* text);
// An array-allocated copy that the caller frees with delete[]; null for null.
char* StrDuplicate(const char* text);
// First occurrence of pattern at or after start, -1 when none or when start >= length.
int StrFind(const char* text, const char* pattern, int start = 0);
// First index >= start holding ch, the terminator included; -1 when none.
int StrFindChar(const char* text, char ch, int start = 0);
// Index of the first character at or after start that is in set (the length when none);
// -1 when start >= length.
int StrFindAnyOf(const char* text, const char* set, int start = 0);
// Last index <= min(length, n) holding ch (n <= 0: the whole text); -1 when none.
int StrReverseFindChar(const char* text, char ch, int n = 0);
// Parse in the classic locale; return the number of characters consumed (value untouched
// when 0 because the text is null).
int StrToDouble(const char* text, double& value);
int StrToInt(const char* text, int& value, int base = 10);
// Fold a-z to upper case in place.
void StrToUpper(char* text);
void CapitalizeFirst(char* text);
// The text holds "*".
bool HasWildcard(const char* text);
// "*" matches any run of characters; the zero and the stop character end text and pattern.
bool MatchWildcard(const char* text, const char* pattern, bool caseSensitive = true, char stop = '\0');
// token is one of the separator-delimited items of list.
bool ContainsToken(const char* token, const char* list, char separator);

} // namespace Zorvik::CoreUtilities
