#include "Zorvik/SkinEngine/UI/CSkinUICollectionItem.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Layout/IGroupLayoutCell.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/CSkinParserPublicState.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include <memory>

namespace Zorvik::AppEngine {

namespace {

ISkinModel& OwnerModel(CSkinUIElementsHandler& owner) { return owner.GetSkinData().GetModel(); }
ISkinModel& OwnerModel(ISkinUI& owner) { return owner.GetModel(); }

} // namespace

CSkinUICollectionItem::CSkinUICollectionItem(CSkinUIElementsHandler& owner)
    : m_owner(owner.GetSkinData()),
      m_skinData(OwnerModel(owner).GetTimerProvider(), OwnerModel(owner).GetThreadInvoker(), &owner.GetSkinData(),
                 OwnerModel(owner).GetCustomPropertyInitFactory(), &m_log),
      m_handler(m_log, m_parser, m_skinData, owner.GetHost(), &OwnerModel(owner))
{
    m_skinData.SetScale(owner.GetSkinData().GetScale());
    m_handler.AdoptCustomWidgets(owner);
    owner.GetSkinData().AddCapture(&m_skinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    Disconnect();
    // Before the handler goes: the collections inside the item build with it.
    m_skinData.Clear();
}

bool CSkinUICollectionItem::Build(const CSkinUIElementsHandler::CHandlerState& state, IParsedTemplate& content,
                                  const Serialization::CMemDataObject& parserState,
                                  const Containers::IConstNamedAttributes& defines, bool report,
                                  CSkinUIElementsHandler::CHandlerState* endState)
{
    // Relative paths resolve against the file that held the collection.
    const std::unique_ptr<Serialization::ISerializable> publicState(
        m_parser.CreatePublicState(CSkinParser::CPublicState::RootAndCurrentFile));
    publicState->DeSerializeFrom(parserState);
    m_parentCell = state.cell;
    m_handler.SetHandlerState(state);
    m_handler.SetLayoutEnabled(false);
    m_handler.SetNested(report);
    m_handler.SetRootWidgetsOwned(true);

    // The item's lookups go through the enclosing model: what they report is the item's.
    IAppObjectsDictionary* objects = OwnerModel(m_owner).GetObjects();
    Core::IMessageLog* previous = objects != nullptr ? objects->SetMessageLog(&m_log) : nullptr;
    const Containers::CNamedAttributes none;
    bool result = m_handler.BeginSkin(none, report);
    if (const std::unique_ptr<IParsedTemplateInstance> instance(content.CreateInstance(defines, &m_parser));
        instance != nullptr)
        instance->Play();
    result = m_handler.FinishBuild() && result;
    if (objects != nullptr)
        objects->SetMessageLog(previous);

    m_skinData.SetLoaded(true);
    if (endState != nullptr)
        *endState = m_handler.GetHandlerState();
    return result && m_log.GetMessageCount(Core::kMessageError) == 0;
}

void CSkinUICollectionItem::Disconnect()
{
    if (!m_connected)
        return;
    m_connected = false;
    m_owner.RemoveCapture(&m_skinData);
    // A gesture in progress in the item ends for the enclosing skin: its end will never come.
    if (m_skinData.IsCaptured())
        m_owner.EndCapture();
    OwnerModel(m_owner).RemoveObjectsOf(m_skinData.GetModel());
    // Whoever removes items lays the enclosing cell out once they are all gone, or is taking
    // the whole skin down: the enclosing cell does not lay out as each cell of the item leaves.
    const bool layout = m_parentCell != nullptr && m_parentCell->IsLayoutEnabled();
    if (layout)
        m_parentCell->EnableLayout(false, false);
    m_skinData.Disconnect();
    if (layout)
        m_parentCell->EnableLayout(true, false);
}

} // namespace Zorvik::AppEngine
