/*
 * Lets code written for a clipboard work on a drag's data object. Format names are translated to
 * the system's format numbers on the way in and back to names when the formats are listed. Reads
 * return a new buffer and listings a new iterator, each holding its own copy, so they do not
 * depend on the data object afterwards.
 */
#include "Zorvik/GUI/Win32DataObjectClipboard.h"

#include "Platform/DragDrop/DragDrop.h"
#include "Zorvik/System/CClipboard.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::GUI {

namespace {

// A zero byte follows the bytes: what another program drags need not end with one, and its
// readers take text up to its zero.
class CByteBuffer : public Core::IConstBuffer {
public:
    explicit CByteBuffer(std::vector<Platform::BYTE> bytes) : m_bytes(std::move(bytes)) { m_bytes.push_back(0); }
    const void* GetData() override { return m_bytes.data(); }
    // The added zero is not counted: three bytes are stored as four and reported as 3.
    std::size_t GetSize() override { return m_bytes.size() - 1; }

private:
    std::vector<Platform::BYTE> m_bytes;
};

// The names of the formats present when it was made, which it keeps; it starts at the end.
class CFormatNamesIterator : public Containers::IConstValueIterator<const char*> {
public:
    explicit CFormatNamesIterator(std::vector<std::string> names) : m_names(std::move(names)), m_index(m_names.size()) {}
    bool IsAtEnd() const override { return m_index >= m_names.size(); }
    void MoveToEnd() override { m_index = m_names.size(); }
    void MoveToBegin() override { m_index = 0; }
    void MoveNext() override
    {
        if (m_index < m_names.size())
            ++m_index;
    }
    // Must not be called at the end, where there is no name to index; MoveToBegin comes first
    // because a new iterator stands at the end.
    const char* GetValue() const override { return m_names[m_index].c_str(); }

private:
    std::vector<std::string> m_names;
    std::size_t m_index;
};

} // namespace

bool Win32DataObjectClipboard::SetData(const void* data, int size, const char* format)
{
    const Platform::UINT number = System::CClipboard::GetFormatNumber(format);
    // Null data is accepted only with size 0. The negative check must come before the cast below,
    // which would turn -1 into a huge size.
    if (m_data == nullptr || number == 0 || size < 0 || (data == nullptr && size > 0))
        return false;
    return Platform::SUCCEEDED(m_data->SetData(number, data, static_cast<std::size_t>(size)));
}

bool Win32DataObjectClipboard::IsFormatAvailable(const char* format)
{
    const Platform::UINT number = System::CClipboard::GetFormatNumber(format);
    return m_data != nullptr && number != 0 && m_data->QueryGetData(number) == Platform::S_OK;
}

Core::IConstBuffer* Win32DataObjectClipboard::GetData(const char* format)
{
    const Platform::UINT number = System::CClipboard::GetFormatNumber(format);
    std::vector<Platform::BYTE> bytes;
    if (m_data == nullptr || number == 0 || !Platform::SUCCEEDED(m_data->GetData(number, bytes)))
        return nullptr;
    // The caller receives a new object; null means that the format could not be read.
    return new CByteBuffer(std::move(bytes));
}

Containers::IConstValueIterator<const char*>* Win32DataObjectClipboard::BuildFormatsIterator()
{
    if (m_data == nullptr)
        return nullptr;
    std::vector<std::string> names;
    for (Platform::UINT format : m_data->EnumFormats()) {
        char name[System::CClipboard::FormatNameSize];
        System::CClipboard::GetFormatName(format, name);
        // Formats without a name are left out, as this interface addresses data by name.
        if (name[0] != '\0')
            names.emplace_back(name);
    }
    return new CFormatNamesIterator(std::move(names));
}

} // namespace Zorvik::GUI
