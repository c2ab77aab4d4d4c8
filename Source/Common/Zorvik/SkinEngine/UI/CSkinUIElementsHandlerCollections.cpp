/*
 * Handles the elements whose content serves as a template for items: collections and for-each
 * blocks. The start methods pass the attributes to the model factory; the end methods stop the
 * parser's recording, wrap the recorded content in an item factory and attach it.
 * AdoptCustomWidgets gives this handler the custom widgets of another one, so that it knows the
 * same elements.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetParser.h"
#include "Zorvik/SkinEngine/UI/CSkinUICollectionItemFactory.h"

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::StartCollection(const Containers::IConstNamedAttributes& attributes)
{
    return m_modelFactory.BeginCollection(attributes);
}

bool CSkinUIElementsHandler::StartForEach(const Containers::IConstNamedAttributes& attributes)
{
    return m_modelFactory.BeginForEach(attributes);
}

CSkinUICollectionItemFactory* CSkinUIElementsHandler::StopRecordingItems()
{
    void* user = nullptr;
    IParsedTemplate* content = m_parser.StopRecording(&user);
    // Null tells EndCollection and EndForEach that there is no content; both count that as success
    // and attach nothing.
    if (content == nullptr)
        return nullptr;
    return new CSkinUICollectionItemFactory(*this, content, GetHandlerState(), m_parser);
}

bool CSkinUIElementsHandler::EndCollection()
{
    CSkinUICollectionItemFactory* items = StopRecordingItems();
    return items == nullptr || m_modelFactory.AttachCollectionContent(items, CSkinUICollectionItemFactory::kMaxItems);
}

bool CSkinUIElementsHandler::EndForEach()
{
    CSkinUICollectionItemFactory* items = StopRecordingItems();
    return items == nullptr || m_modelFactory.AttachForEachContent(items, CSkinUICollectionItemFactory::kMaxItems);
}

void CSkinUIElementsHandler::AdoptCustomWidgets(const CSkinUIElementsHandler& owner)
{
    for (const auto& custom : owner.m_customWidgets)
        AddCustomWidgetFactory(custom->GetElementName(), custom->GetFactory(), false);
    // Comes after the loop, once all of the owner's widgets have been added.
    RegisterHandlers();
}

} // namespace Zorvik::AppEngine
