/*
 * Runs one custom widget's Connect against the linked model, with the host entry and the message
 * log in place just for that call.
 */
#include "Zorvik/SkinEngine/UI/CCustomWidgetConnect.h"

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetWrapper.h"
#include "Zorvik/SkinEngine/UI/CLinkGuiConnect.h"

namespace Zorvik::AppEngine {

namespace {

constexpr char kCurrentWidgetName[] = "zorvikUI.current_widget";

} // namespace

bool CCustomWidgetConnect::Execute()
{
    ICustomWidget* widget = m_wrapper.GetCustomWidget();
    IAppObjectsDictionary* objects = m_modelFactory.GetObjectsDictionary();
    ISkinModel* model = m_modelFactory.GetModel();
    if (widget == nullptr || objects == nullptr || model == nullptr)
        return false;
    CLinkGuiConnect connection(*objects, *model, &m_wrapper);
    bool published = false;
    if (GUI::IWidget* host = m_wrapper.GetAdapter()) {
        auto* current = new Runtime::CDynamicObject;
        // The 0 marks the host as not owned, so dropping the dictionary entry does not delete it.
        current->AddInterface(new Core::TOwnership<GUI::IWidget>(host, 0), GUI::IWidget::InterfaceGUID);
        published = objects->AddObject(kCurrentWidgetName, current, true);
    }
    // The earlier log is kept so that it can be put back whatever Connect answers.
    Core::IMessageLog* previous = widget->SetMessageLog(m_modelFactory.GetMessageLog());
    const bool connected = widget->Connect(connection);
    widget->SetMessageLog(previous);
    // The name is removed only when this call added it, so an entry made elsewhere stays.
    if (published)
        objects->RemoveObject(kCurrentWidgetName);
    return connected;
}

} // namespace Zorvik::AppEngine
