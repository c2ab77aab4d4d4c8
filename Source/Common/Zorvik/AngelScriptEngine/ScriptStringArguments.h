#pragma once

#include <cstring>
#include <new>
#include <string>

namespace Zorvik::AngelScriptEngine {

// The text of a "string" that a script hands to a registered function.
//
// The script engine keeps value-type locals and temporaries in its own stack frames, which are
// arrays of 4-byte words, so a script string can lie at an address that is 4 modulo 8, below the
// 8-byte alignment of std::string. The registration is right (the add-on's "string" is
// std::string); the layout is the library's. Calling a member on such an object is undefined,
// so the argument is never touched as an object here: its bytes are copied into aligned storage
// and read there. The copy holds the same pointer to the characters (inside the argument or on
// the heap), so the text stays valid while the argument lives; the copy is never destroyed, so
// it frees nothing. It takes the argument's address: binding a further reference to the argument
// is as undefined as a member call.
inline const char* GetScriptStringText(const std::string* text)
{
    alignas(std::string) unsigned char view[sizeof(std::string)];
    std::memcpy(view, static_cast<const void*>(text), sizeof(std::string));
    return std::launder(reinterpret_cast<const std::string*>(view))->c_str();
}

} // namespace Zorvik::AngelScriptEngine
