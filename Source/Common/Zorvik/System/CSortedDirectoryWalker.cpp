#include "Zorvik/System/CSortedDirectoryWalker.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::System {

namespace {

int StemLength(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr ? static_cast<int>(dot - name) : -1;
}

bool StemBefore(const char* a, const char* b)
{
    int stemA = StemLength(a);
    int stemB = StemLength(b);
    if (stemA < 0 || stemB < 0)
        return std::strcmp(a, b) < 0;
    int compared = std::strncmp(a, b, static_cast<std::size_t>(std::min(stemA, stemB)));
    return compared != 0 ? compared < 0 : stemA < stemB;
}

// A stable merge sort that stays within bounds whatever the order answers: the stem order
// is not transitive when names without a full stop are mixed in.
template <typename T, typename Before>
void MergeSort(std::vector<T>& items, Before before)
{
    std::vector<T> buffer(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t start = 0; start < items.size(); start += 2 * width) {
            std::size_t middle = std::min(start + width, items.size());
            std::size_t end = std::min(start + 2 * width, items.size());
            std::size_t left = start;
            std::size_t right = middle;
            for (std::size_t out = start; out < end; ++out)
                buffer[out] = (right >= end || (left < middle && !before(items[right], items[left])))
                                  ? items[left++]
                                  : items[right++];
        }
        items.swap(buffer);
    }
}

} // namespace

CSortedDirectoryWalker::CSortedDirectoryWalker(const char* folder, int sortMode)
    : m_folder(folder), m_sortMode(sortMode)
{
}

bool CSortedDirectoryWalker::IsAtEnd() const
{
    return m_position >= m_entries.size();
}

void CSortedDirectoryWalker::MoveToEnd()
{
    m_position = m_entries.size();
}

void CSortedDirectoryWalker::MoveToBegin()
{
    Platform::ListFolder(m_folder.GetString(), m_entries);
    if (m_sortMode == 1)
        MergeSort(m_entries, [](const Platform::CFolderEntry& a, const Platform::CFolderEntry& b) {
            return StemBefore(a.name.c_str(), b.name.c_str());
        });
    else
        MergeSort(m_entries,
                  [](const Platform::CFolderEntry& a, const Platform::CFolderEntry& b) { return a.name < b.name; });
    m_position = 0;
}

void CSortedDirectoryWalker::MoveNext()
{
    if (m_position < m_entries.size())
        ++m_position;
}

const char* CSortedDirectoryWalker::GetValue() const
{
    return IsAtEnd() ? "" : m_entries[m_position].name.c_str();
}

bool CSortedDirectoryWalker::IsFolder() const
{
    return !IsAtEnd() && m_entries[m_position].isFolder;
}

} // namespace Zorvik::System
