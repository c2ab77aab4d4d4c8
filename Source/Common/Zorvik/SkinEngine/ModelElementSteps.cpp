#include "Zorvik/SkinEngine/ModelElementSteps.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"

namespace Zorvik::AppEngine {

const char* UsedElementId(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes,
                          const char* emptyIdMessage, bool& failed)
{
    const char* id = attributes.GetAttribute("id");
    failed = id == nullptr || *id == '\0';
    if (failed) {
        if (emptyIdMessage != nullptr)
            factory.LogMessage(Core::kMessageError, emptyIdMessage);
        return nullptr;
    }
    // A factory without a model builds nothing.
    failed = factory.GetModel() == nullptr || factory.GetUsedObjects() == nullptr;
    if (failed)
        return nullptr;
    return factory.GetUsedObjects()->HasName(id) ? id : nullptr;
}

bool DescribeParam(CSkinModelFactory& factory, DataModel::Objects::IParamInfo& description,
                   const Containers::IConstNamedAttributes& attributes, const char* prefix, const char* elementName)
{
    CParamDescriptionParts parts = ParseParamDescription(description, attributes, prefix, elementName, factory.GetMessageLog());
    return PublishParamDescription(parts, attributes, prefix, *factory.GetModel(), *factory.GetUsedObjects()) && parts.result;
}

DataModel::Objects::IParamInfo& WritableParamInfo(DataModel::Objects::IConstParamInfo& description)
{
    return dynamic_cast<DataModel::Objects::IParamInfo&>(description);
}

} // namespace Zorvik::AppEngine
