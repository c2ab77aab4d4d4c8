/*
 * Loads one model file with a parser and a factory that last only for the call; the parser is
 * declared first because the factory is given its address.
 */
#include "Zorvik/SkinEngine/LoadModelFile.h"

#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/CSkinParser.h"

namespace Zorvik::AppEngine {

bool LoadModelFile(const char* path, ISkinModel* model, Core::IMessageLog* log, ModelPreparer preparer)
{
    if (model == nullptr)
        return false;
    CSkinParser parser(log);
    CSkinModelFactory factory(log, &parser, model, nullptr);
    if (preparer != nullptr)
        preparer(&factory, path);
    return factory.LoadModel(path, true);
}

} // namespace Zorvik::AppEngine
