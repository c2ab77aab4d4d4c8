#include "Zorvik/SkinEngine/ValueElementSteps.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/SkinEngine/CModelElementContext.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"

namespace Zorvik::AppEngine {

const char* UsedElementId(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes,
                          const char* emptyIdMessage, bool& failed)
{
    const char* id = attributes.GetAttribute("id");
    failed = id == nullptr || *id == '\0';
    if (failed) {
        context.Log(Core::kMessageError, emptyIdMessage);
        return nullptr;
    }
    return context.GetUsedNames().HasName(id) ? id : nullptr;
}

bool DescribeParam(const CModelElementContext& context, DataModel::Objects::IParamInfo& description,
                   const Containers::IConstNamedAttributes& attributes, const char* prefix, const char* elementName)
{
    CParamDescriptionParts parts = ParseParamDescription(description, attributes, prefix, elementName, context.GetLog());
    return PublishParamDescription(parts, attributes, prefix, context.GetModel(), context.GetUsedNames()) && parts.result;
}

DataModel::Objects::IParamInfo& WritableParamInfo(DataModel::Objects::IConstParamInfo& axis)
{
    return dynamic_cast<DataModel::Objects::IParamInfo&>(axis);
}

} // namespace Zorvik::AppEngine
