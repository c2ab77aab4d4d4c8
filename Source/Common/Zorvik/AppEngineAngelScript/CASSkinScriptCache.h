#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::AppEngineAngelScript {

// The code of the skin scripts compiled in this process, under a key holding everything their
// compilation depended on (CASAppScriptEngine makes it): a skin loaded again, by a reopened
// editor or by another instance of the same project, loads the code instead of compiling the
// same texts again. Only code is kept, never a script's state. Any thread.
class CASSkinScriptCache {
public:
    using TCode = std::shared_ptr<const std::vector<unsigned char>>;

    // The code kept under the key; null when there is none.
    static TCode Find(const std::string& key);
    // Keeps the code under the key; the least recently used beyond kMaxEntries goes.
    static void Keep(const std::string& key, std::vector<unsigned char> code);

    // Appends one field to a key, its length first, so that no two lists of fields make the
    // same key.
    static void AppendField(std::string& key, const std::string& field);

    // A skin's scripts make some kilobytes of code.
    static constexpr std::size_t kMaxEntries = 16;
};

} // namespace Zorvik::AppEngineAngelScript
