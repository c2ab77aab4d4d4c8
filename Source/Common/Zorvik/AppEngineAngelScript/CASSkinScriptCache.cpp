/*
 * Keeps one process-wide list of compiled script code, ordered from most to least recently used
 * and guarded by one mutex. A lookup moves its hit to the front; a store puts its entry there and
 * drops the last one when the list has grown past its limit. Code is handed out through shared
 * pointers, so a caller's copy outlives the removal of its entry.
 */
#include "Zorvik/AppEngineAngelScript/CASSkinScriptCache.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Zorvik::AppEngineAngelScript {

namespace {

struct CEntry {
    std::string key;
    CASSkinScriptCache::TCode code;
};

// The most recently used first.
struct CEntries {
    std::mutex lock;
    std::vector<CEntry> entries;
};

CEntries& GetEntries()
{
    static CEntries entries;
    return entries;
}

} // namespace

CASSkinScriptCache::TCode CASSkinScriptCache::Find(const std::string& key)
{
    CEntries& cache = GetEntries();
    const std::lock_guard<std::mutex> guard(cache.lock);
    const auto found = std::find_if(cache.entries.begin(), cache.entries.end(),
                                    [&key](const CEntry& entry) { return entry.key == key; });
    if (found == cache.entries.end())
        return nullptr;
    // The rotation moves only the hit and keeps the others in order: A B C with C found becomes C
    // A B.
    std::rotate(cache.entries.begin(), found, found + 1);
    return cache.entries.front().code;
}

void CASSkinScriptCache::AppendField(std::string& key, const std::string& field)
{
    // The fields "ab", "c" give "2:ab1:c" and "a", "bc" give "1:a2:bc"; joined plainly, both would
    // be "abc".
    key += std::to_string(field.size());
    key += ':';
    key += field;
}

void CASSkinScriptCache::Keep(const std::string& key, std::vector<unsigned char> code)
{
    // Built before the lock is taken, so that other threads do not wait for these allocations.
    CEntry entry{key, std::make_shared<const std::vector<unsigned char>>(std::move(code))};
    CEntries& cache = GetEntries();
    const std::lock_guard<std::mutex> guard(cache.lock);
    const auto found = std::find_if(cache.entries.begin(), cache.entries.end(),
                                    [&key](const CEntry& kept) { return kept.key == key; });
    // An older entry goes first, so a key is in the list at most once.
    if (found != cache.entries.end())
        cache.entries.erase(found);
    cache.entries.insert(cache.entries.begin(), std::move(entry));
    if (cache.entries.size() > kMaxEntries)
        cache.entries.pop_back();
}

} // namespace Zorvik::AppEngineAngelScript
