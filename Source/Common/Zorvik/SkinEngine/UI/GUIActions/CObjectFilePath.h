#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/System/RootPaths.h"

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {
class IAppModelConnect;
}

namespace Zorvik::AppEngine::GUIActions {

// The file of the load and save actions: a fixed path, or the text of a model string, resolved
// against the roots with the index a model parameter holds.
class CObjectFilePath {
public:
    explicit CObjectFilePath(const char* filePathStringId) : m_filePathStringId(filePathStringId) {}

    // Normalised.
    void SetFilePath(const char* path);
    void SetRootPathIndexParamId(const char* id) { m_rootPathIndexParamId = id; }
    System::CRootPathList& GetRoots() { return m_roots; }

    // Looks the string and the index parameter up; false when one named is missing.
    bool Connect(IAppModelConnect& model, Core::IMessageLog* log);
    void Disconnect();
    // The string's text (when connected) or the fixed path, normalised and joined to the
    // indexed root, then to the others, until the join exists (or at once, when it need not).
    Core::CCharString Resolve(bool mustExist) const;

private:
    Core::CCharString m_filePath;
    Core::CCharString m_filePathStringId;
    Core::CCharString m_rootPathIndexParamId;
    System::CRootPathList m_roots;
    DataModel::Objects::IConstCaptureString* m_filePathString = nullptr;
    DataModel::Objects::IConstCaptureParam* m_rootPathIndexParam = nullptr;
};

} // namespace Zorvik::AppEngine::GUIActions
