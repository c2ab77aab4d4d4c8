#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/GUI/IClipboardDataProvider.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFileLoader.h"
#include "Zorvik/System/RootPaths.h"

namespace Zorvik::AppEngine {

// Files dropped on a widget: the first one is loaded as an object file into the target object;
// then its path (relative to the first root holding it) and its name without extension go to
// the model strings given.
class CObjectFileDataReceiver : public virtual GUI::IClipboardDataReceiver {
public:
    GUIActions::CObjectFileLoader& GetLoader() { return m_loader; }
    // Comma-separated patterns ("*.wav,*.aif"); empty or "*.*" takes every file.
    void SetFilePatterns(const char* patterns) { m_filePatterns = patterns; }
    // Comma-separated folders.
    void SetRootPaths(const char* roots);
    // Not owned; null leaves that string alone.
    void SetPathString(DataModel::Objects::ICaptureString* path) { m_pathString = path; }
    void SetNameString(DataModel::Objects::ICaptureString* name) { m_nameString = name; }

    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override;
    // The dropped file's extension, as "*" + extension, must be one of the patterns exactly.
    bool IsDataAvailable(System::IClipboard& clipboard) override;
    bool LoadData(System::IClipboard& clipboard) override;

private:
    GUIActions::CObjectFileLoader m_loader;
    Core::CCharString m_filePatterns;
    System::CRootPathList m_rootPaths;
    DataModel::Objects::ICaptureString* m_pathString = nullptr;
    DataModel::Objects::ICaptureString* m_nameString = nullptr;
};

} // namespace Zorvik::AppEngine
