#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureStringLink.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"

namespace Zorvik::AppEngine {

namespace {

// One connect command per ';'-separated id of the list, in order; an empty piece gives an
// empty id, which fails when the commands run.
template <class Link, class I>
void QueueEachId(CSkinModelFactory& factory, Link& link, void (Link::*member)(I*), const char* list)
{
    const Core::CCharString ids(list);
    Core::CCharStringTokenizer id(ids, ';');
    for (id.First(); !id.IsAtEnd(); id.Next())
        factory.AddLinkCommand(new TConnectCommand<Link, I>(factory.GetObjectsDictionary(), &link, member, id.GetString()));
}

// The link seen as its multiple-link base, whose members connect sources and targets.
template <class S, class T>
void QueueEnds(CSkinModelFactory& factory, DataModel::TMultipleCaptureObjectLink<S, T>& link, const char* from,
               const char* to)
{
    using Base = DataModel::TMultipleCaptureObjectLink<S, T>;
    // Every source of the element is queued before its targets, so sources are attached first.
    QueueEachId<Base, S>(factory, link, &Base::AddSource, from);
    QueueEachId<Base, T>(factory, link, &Base::AddTarget, to);
}

} // namespace

template <class Link> bool CSkinModelFactory::ConnectMultipleLink(const Attributes& attributes, Link& link)
{
    link.SetTriggerOnModificationOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ReadLinkEnds(attributes, from, to))
        return false;
    QueueEnds(*this, link, from, to);
    if (m_model == nullptr || m_usedObjects == nullptr)
        return false;
    return ParseEnabledAttribute(link, attributes, nullptr, *m_model, *m_usedObjects);
}

template bool CSkinModelFactory::ConnectMultipleLink(const Attributes&, DataModel::Objects::CMultipleCaptureParamLink&);
template bool CSkinModelFactory::ConnectMultipleLink(const Attributes&, DataModel::Objects::CMultipleCaptureCurveLink&);
template bool CSkinModelFactory::ConnectMultipleLink(const Attributes&, DataModel::Objects::CMultipleCaptureStringLink&);

} // namespace Zorvik::AppEngine
