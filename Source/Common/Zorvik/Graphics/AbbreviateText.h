#pragma once

#include "Zorvik/Core/CCharString.h"

#include <string>
#include <vector>

// Fitting a label into fewer characters: spaces go first, then punctuation (when allowed),
// inner vowels, doubled letters and inner lower-case letters, from the last word backwards.
// Lengths count characters, not bytes: a UTF-8 character is kept or dropped whole.
namespace Zorvik::Graphics {

// One UTF-8 character per entry (an invalid byte is a character of its own).
using CTextCharacters = std::vector<std::string>;

CTextCharacters SplitCharacters(const char* text);
// An empty text for a negative maximum.
Core::CCharString AbbreviateText(const Core::CCharString& text, int maximumLength, bool punctuationMayGo);
// Joins the words again, dropping the last separators until the text has maximumLength
// characters.
Core::CCharString RemoveSpacesToFit(const Core::CCharString& text, int maximumLength);
std::vector<CTextCharacters> SplitWords(const CTextCharacters& text);
bool IsDroppableCharacter(const std::string& character, bool punctuationMayGo);
// Each drops characters of the word from its end while budget is left; returns the budget left.
int DropPunctuation(CTextCharacters& word, int budget);
int DropInnerVowels(CTextCharacters& word, int budget);
int DropDoubledLetters(CTextCharacters& word, int budget, bool punctuationMayGo);
int DropInnerLowerCase(CTextCharacters& word, int budget, bool punctuationMayGo);

} // namespace Zorvik::Graphics
