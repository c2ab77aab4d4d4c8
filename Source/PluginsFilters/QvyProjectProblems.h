#pragma once

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Serialization {
class IDeSerialize;
class IReadDataStream;
} // namespace Zorvik::Serialization

// What is wrong with a packaged project, told to its author: the element, the attribute, its
// value and what is allowed. Only the first problem of a load is kept (a null or filled text
// takes no other): the rest often follow from it.
namespace PluginsFilters {

// "there is no "package" element"
void NoteMissingElement(Zorvik::Core::CCharString* problem, const char* element);
// ""identifiers" has no identifier (allowed: exactly four characters)"
void NoteMissingAttribute(Zorvik::Core::CCharString* problem, const char* element, const char* attribute,
                          const char* allowed);
// ""identifiers" has identifier="ZvGnX", 5 characters (allowed: exactly four characters)";
// detail, when not null, follows the value.
void NoteWrongAttribute(Zorvik::Core::CCharString* problem, const char* element, const char* attribute,
                        const char* value, const char* detail, const char* allowed);
// Reads the child element of that name with the reader; false when it fails, the element noted
// as missing unless the reader noted what is wrong with it.
bool ReadProjectElement(const Zorvik::Serialization::IReadDataStream& stream, const char* element,
                        Zorvik::Serialization::IDeSerialize& reader, Zorvik::Core::CCharString* problem);

} // namespace PluginsFilters
