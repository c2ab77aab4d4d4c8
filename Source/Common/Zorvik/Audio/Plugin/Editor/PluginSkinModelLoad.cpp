/*
 * Reads the model file twice through one factory: a pre-parse finds which object names the file
 * uses, those objects are put into the model, and the full load then runs with them in place.
 * Constants and the preparer's additions go into the factory first, because the pre-parse already
 * depends on them.
 */
#include "Zorvik/Audio/Plugin/Editor/PluginSkinModelLoad.h"

#include "Zorvik/Audio/Plugin/Editor/PluginConstants.h"
#include "Zorvik/Audio/Plugin/Editor/PluginObjectsExposure.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/ModelImports.h"

namespace Zorvik::Audio::Plugin {

bool LoadPluginSkinModel(const char* path, AppEngine::ISkinModel& model, IPluginGUIConnections& connections,
                         Core::IMessageLog& log, Core::ICommand* valueListener, Core::ICommand* secondValueListener,
                         AppEngine::ISkinModel* firstSource, AppEngine::ISkinModel* secondSource,
                         AppEngine::ModelPreparer preparer)
{
    AppEngine::CSkinParser parser(&log);
    AppEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
    Containers::CNamedAttributes constants;
    DefinePluginConstants(connections, constants);
    constants.ForEachAttribute([&factory](const char* name, const char* value) { factory.SetDefine(name, value); });
    if (preparer != nullptr)
        preparer(&factory, path);
    if (!factory.PreParseModel(path))
        return false;
    // Taken only after the pre-parse has succeeded; the same set of names limits both the
    // published plug-in objects and the imports below.
    AppEngine::ISkinModelExposure* usedNames = factory.GetUsedObjects();
    ExposePluginObjects(connections, model, usedNames, valueListener, secondValueListener, nullptr, nullptr, false);
    // Either source may be null and is then skipped.
    for (AppEngine::ISkinModel* source : {firstSource, secondSource}) {
        if (source != nullptr)
            AppEngine::ImportModelObjects(model, *source, usedNames);
    }
    return factory.LoadModel(path, true);
}

} // namespace Zorvik::Audio::Plugin
