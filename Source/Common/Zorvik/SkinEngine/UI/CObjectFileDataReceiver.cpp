/*
 * Takes a file dropped on a widget, checks its extension against the accepted patterns and loads
 * it through the object file loader. IsDataAvailable only looks at the path, while LoadData loads
 * the file and then updates the path and name strings. Both read the path from the clipboard anew,
 * so neither depends on the other having run.
 */
#include "Zorvik/SkinEngine/UI/CObjectFileDataReceiver.h"

#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/GUI/DroppedFiles.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataFormat.h"
#include "Zorvik/System/PathFunctions.h"
#include "Zorvik/Win32/ClipboardFormatNames.h"

#include <memory>

namespace Zorvik::AppEngine {

namespace {

// Takes ownership of the path array, so callers need not delete it; null means that no path could
// be read.
std::unique_ptr<char[]> ReadDroppedPath(System::IClipboard& clipboard)
{
    char* path = nullptr;
    if (!Win32::GetDroppedFilePath(clipboard, path))
        return nullptr;
    return std::unique_ptr<char[]>(path);
}

// Compares whole entries and expands no wildcards: in "*.wav,*.aif" the pattern "*.aif" is found,
// but "*.a" is not.
bool IsPatternListed(const Core::CCharString& patterns, const Core::CCharString& pattern)
{
    Core::CCharStringTokenizer item(patterns, ',');
    for (item.First(); !item.IsAtEnd(); item.Next())
        if (item == pattern)
            return true;
    return false;
}

} // namespace

void CObjectFileDataReceiver::SetRootPaths(const char* roots)
{
    System::AddRootPaths(m_rootPaths, roots, ',');
}

Containers::IConstValueIterator<const char*>* CObjectFileDataReceiver::BuildSupportedTypesIterator()
{
    return GUIActions::BuildOneTypeIterator(Win32::GetFileDropClipboardFormatName());
}

bool CObjectFileDataReceiver::IsDataAvailable(System::IClipboard& clipboard)
{
    if (!Win32::IsFileDropAvailable(clipboard))
        return false;
    // With no restriction the path is not even read.
    if (m_filePatterns.GetLength() == 0 || m_filePatterns == "*.*")
        return true;
    const std::unique_ptr<char[]> path = ReadDroppedPath(clipboard);
    if (path == nullptr)
        return false;
    const std::unique_ptr<char[]> extension(System::GetFileExtension(path.get()));
    Core::CCharString pattern("*");
    pattern.Append(extension.get());
    return IsPatternListed(m_filePatterns, pattern);
}

bool CObjectFileDataReceiver::LoadData(System::IClipboard& clipboard)
{
    const std::unique_ptr<char[]> path = ReadDroppedPath(clipboard);
    // A failed load returns before either string is touched, so they keep describing the earlier
    // file.
    if (path == nullptr || !m_loader.LoadFile(path.get()))
        return false;
    if (m_pathString != nullptr) {
        // Works on a copy, because the name below is taken from the full path.
        Core::CCharString shown(path.get());
        System::NormalizePath(shown);
        System::MakePathRelativeToRoots(m_rootPaths, shown);
        m_pathString->SetValue(shown.GetString());
    }
    if (m_nameString != nullptr) {
        const std::unique_ptr<char[]> name(System::GetFileNameWithoutExtension(path.get()));
        m_nameString->SetValue(name.get());
    }
    return true;
}

} // namespace Zorvik::AppEngine
