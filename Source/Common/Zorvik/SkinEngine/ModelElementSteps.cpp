/*
 * Steps shared by the element handlers: checking the id, filling in and publishing a parameter
 * description, and queueing the inputs of a formula. UsedElementId belongs first, because it tests
 * the model and the set of used names that DescribeParam dereferences without a check. Formula
 * inputs are not resolved here; commands carrying their names are queued on the factory.
 */
#include "Zorvik/SkinEngine/ModelElementSteps.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/DataModel/Objects/TParametrizedCaptureObject.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/TConnectByRefWithIdCommand.h"

#include <memory>

namespace Zorvik::AppEngine {

// Callers must read failed as well as the result: for a valid id "gain" that is not in the used
// names, the result is null but failed is false. The pointer returned is the attribute's own text,
// not a copy.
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
    // This failure logs nothing, unlike the missing id above.
    if (failed)
        return nullptr;
    return factory.GetUsedObjects()->HasName(id) ? id : nullptr;
}

bool DescribeParam(CSkinModelFactory& factory, DataModel::Objects::IParamInfo& description,
                   const Containers::IConstNamedAttributes& attributes, const char* prefix, const char* elementName)
{
    CParamDescriptionParts parts = ParseParamDescription(description, attributes, prefix, elementName, factory.GetMessageLog());
    // Publishing stands first in the condition so that it runs even when parsing already found an
    // error; with the operands swapped, a bad description would publish nothing.
    return PublishParamDescription(parts, attributes, prefix, *factory.GetModel(), *factory.GetUsedObjects()) && parts.result;
}

DataModel::Objects::IParamInfo& WritableParamInfo(DataModel::Objects::IConstParamInfo& description)
{
    // The cast is checked at run time: a description without the writable interface throws
    // std::bad_cast rather than returning.
    return dynamic_cast<DataModel::Objects::IParamInfo&>(description);
}

namespace {

// Takes ownership of the iterator, so callers can pass a freshly built one straight in; null means
// there is nothing to queue.
template <class Object, class ISource>
void QueueInputsOfKind(CSkinModelFactory& factory, Object& object, Containers::IConstValueIterator<const char*>* names,
                       void (Object::*connect)(const char*, ISource&))
{
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> owned(names);
    if (!owned)
        return;
    // Each command is given the object's address, so the object must stay where it is until the
    // queued commands have run.
    for (owned->MoveToBegin(); !owned->IsAtEnd(); owned->MoveNext())
        factory.AddLinkCommand(new TConnectByRefWithIdCommand<Object, ISource>(factory.GetObjectsDictionary(), &object,
                                                                               connect, owned->GetValue()));
}

} // namespace

template <class F>
void QueueFormulaInputs(CSkinModelFactory& factory, DataModel::Objects::TParametrizedCaptureObject<F>& object)
{
    using Object = DataModel::Objects::TParametrizedCaptureObject<F>;
    const auto& formula = object.GetFormula();
    QueueInputsOfKind(factory, object, formula.BuildParameterNamesIterator(), &Object::ConnectParam);
    QueueInputsOfKind(factory, object, formula.BuildFunctionParameterNamesIterator(), &Object::ConnectCurve);
    QueueInputsOfKind(factory, object, formula.BuildBinaryFunctionParameterNamesIterator(), &Object::ConnectSurface);
}

// The template's body is only in this source file, so a formula type used elsewhere must be
// instantiated here or the program will not link.
template void QueueFormulaInputs(CSkinModelFactory&, DataModel::Objects::TParametrizedCaptureObject<Math::IConstant>&);
template void QueueFormulaInputs(CSkinModelFactory&, DataModel::Objects::TParametrizedCaptureObject<Math::IFunction>&);
template void QueueFormulaInputs(CSkinModelFactory&, DataModel::Objects::TParametrizedCaptureObject<Math::IBinaryFunction>&);

} // namespace Zorvik::AppEngine
