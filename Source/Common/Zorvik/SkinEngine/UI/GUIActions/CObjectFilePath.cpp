/*
 * Turns the path settings of an object action into one file path at the moment it is needed.
 * Connect looks up the optional model objects, Resolve reads their current values on each call,
 * and Disconnect drops the pointers, after which Resolve works with the fixed path and no root
 * index.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFilePath.h"

#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/PathFunctions.h"

namespace Zorvik::AppEngine::GUIActions {

void CObjectFilePath::SetFilePath(const char* path)
{
    m_filePath = path;
    System::NormalizePath(m_filePath);
}

bool CObjectFilePath::Connect(IAppModelConnect& model, Core::IMessageLog* log)
{
    bool found = true;
    if (m_filePathStringId.GetLength() > 0) {
        m_filePathString = IConstAppObjectsDictionary::GetConstString(model, m_filePathStringId.GetString(), log, "object");
        found = m_filePathString != nullptr;
    }
    if (m_rootPathIndexParamId.GetLength() > 0) {
        m_rootPathIndexParam =
            IConstAppObjectsDictionary::GetConstParam(model, m_rootPathIndexParamId.GetString(), log, "parameter");
        // The last operand keeps an earlier failure: a missing string still gives false when the
        // parameter is found.
        found = m_rootPathIndexParam != nullptr && found;
    }
    return found;
}

void CObjectFilePath::Disconnect()
{
    m_filePathString = nullptr;
    m_rootPathIndexParam = nullptr;
}

Core::CCharString CObjectFilePath::Resolve(bool mustExist) const
{
    // A connected string wins even when its text is empty; the fixed path is not tried then.
    Core::CCharString path(m_filePathString != nullptr ? m_filePathString->GetValue() : m_filePath.GetString());
    System::NormalizePath(path);
    System::MakePathAbsoluteFromRoots(m_roots, path, mustExist, ReadIndex(m_rootPathIndexParam));
    return path;
}

} // namespace Zorvik::AppEngine::GUIActions
