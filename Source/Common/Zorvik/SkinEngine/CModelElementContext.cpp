/*
 * Routes the requests of element handlers to the target model, the link command list or the log.
 * Name sets, dictionary and script engine are asked of the target model on each call, so setting a
 * parent redirects them at once.
 */
#include "Zorvik/SkinEngine/CModelElementContext.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CBuildCommandList.h"
#include "Zorvik/SkinEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

namespace Zorvik::AppEngine {

ISkinModelExposure& CModelElementContext::GetUsedNames() const { return *GetTargetModel().GetUsedNames(); }

ISkinModelExposure& CModelElementContext::GetExposedNames() const { return *GetTargetModel().GetScriptNames(); }

const IConstAppObjectsDictionary& CModelElementContext::GetDictionary() const { return *GetTargetModel().GetObjects(); }

void CModelElementContext::QueueLink(Core::TIReturnCommand<bool>* command) const
{
    // The caller gives up the command in both cases and must not use it afterwards.
    if (m_linkCommands != nullptr)
        m_linkCommands->Append(command);
    else
        delete command;
}

void CModelElementContext::Log(int severity, const char* text) const
{
    if (m_log != nullptr)
        m_log->LogMessage(severity, text, 0);
}

void CModelElementContext::ApplyPersistenceFlags(const char* id, const Containers::IConstNamedAttributes& attributes) const
{
    // Persistent ids go to the set given at construction, exposed ids to the target model's set.
    // An element can be in both.
    if (IsAttributeEqual(attributes, "persistent", "true"))
        m_persistentNames.AddName(id);
    if (IsAttributeEqual(attributes, "exposed", "true"))
        GetExposedNames().AddName(id);
}

IAppScriptEngine* CModelElementContext::GetScriptEngine() const { return GetTargetModel().GetScriptEngine(); }

} // namespace Zorvik::AppEngine
