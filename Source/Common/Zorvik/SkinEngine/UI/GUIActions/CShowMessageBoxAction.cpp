/*
 * Shows a configured message box and turns the way it was closed into a parameter value and an
 * optional follow-up action. The factory translates the attributes into numbers and button slots,
 * Connect binds an action to each shown button that names one, and Execute shows the box, writes
 * the result and runs the action. A button's index is the shared key: it selects the label, the
 * action slot and the value written.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CShowMessageBoxAction.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

#include <cstring>
#include <string>

namespace Zorvik::AppEngine::GUIActions {

namespace {

// The box counts milliseconds in an int: a day is the longest wait it is given.
constexpr int longestTimeOut = 24 * 60 * 60;

// Exact and case-sensitive; anything else is the information icon.
int ReadStyle(const char* text)
{
    static const char* const styles[] = {"none", "info", "error", "warning"};
    // The position in the table is the style number, so "error" gives 2. A null text skips the
    // loop and gets the default 1.
    for (int style = 0; text != nullptr && style < 4; ++style)
        if (std::strcmp(text, styles[style]) == 0)
            return style;
    return 1;
}

// "button2" gives 2; "button4", "Button2" or a missing attribute gives -1, which Execute then
// reports as no button.
int ReadCloseButton(const char* text)
{
    for (int index = 0; text != nullptr && index < CShowMessageBoxAction::maxButtons; ++index)
        if (std::string("button") + std::to_string(index) == text)
            return index;
    return -1;
}

} // namespace

void CShowMessageBoxAction::SetButtons(const CButton (&buttons)[maxButtons], int count)
{
    for (int index = 0; index < maxButtons; ++index)
        m_buttons[index] = buttons[index];
    m_buttonCount = count;
}

bool CShowMessageBoxAction::Connect(IAppModelConnect& model)
{
    // Clears earlier bindings first, because the loop skips buttons without an id and would leave
    // their old pointers in place.
    Disconnect();
    bool found = true;
    for (int index = 0; index < m_buttonCount; ++index) {
        const Core::CCharString& id = m_buttons[index].actionId;
        if (id.GetLength() == 0)
            continue;
        m_buttonActions[index] = IConstAppObjectsDictionary::GetAction(model, id.GetString(), GetMessageLog(), "action");
        // The search goes on after a failure, so the other buttons still get their actions.
        found = m_buttonActions[index] != nullptr && found;
    }
    if (m_resultParamId.GetLength() > 0) {
        m_resultParam = IConstAppObjectsDictionary::GetParam(model, m_resultParamId.GetString(), GetMessageLog(),
                                                             "writable parameter");
        found = m_resultParam != nullptr && found;
    }
    return found;
}

void CShowMessageBoxAction::Disconnect()
{
    for (DataModel::Objects::IConstAction*& action : m_buttonActions)
        action = nullptr;
    m_resultParam = nullptr;
}

bool CShowMessageBoxAction::Execute()
{
    GUI::CustomMessageBox box;
    box.text = m_message.GetString();
    box.caption = m_title.GetString();
    for (int index = 0; index < m_buttonCount; ++index)
        box.labels[index] = m_buttons[index].text.GetString();
    box.labelCount = m_buttonCount;
    // Limited before the multiplication so that it cannot overflow: 90000 seconds become 86400,
    // then 86400000 milliseconds, which fits an int. Zero or a negative time gives 0.
    box.timeOut = m_timeOut > 0 ? (m_timeOut < longestTimeOut ? m_timeOut : longestTimeOut) * 1000 : 0;
    box.icon = m_style;
    int result = box.Show();
    // A negative result means no button closed the box; the configured close button stands in, and
    // may itself be -1.
    if (result < 0)
        result = m_closeButton;
    // Written before the button's action runs, so that action can already read the new result.
    if (m_resultParam != nullptr)
        WriteCaptured(*m_resultParam, result);
    // The close button may lie beyond the shown ones: with two buttons and "button3", 3 is
    // written, but slot 3 is null and nothing runs.
    if (result >= 0 && result < maxButtons && m_buttonActions[result] != nullptr)
        m_buttonActions[result]->Execute();
    return true;
}

ICustomAction* CShowMessageBoxActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CShowMessageBoxAction(ReadTextAttribute(attributes, "title").GetString(),
                                             ReadTextAttribute(attributes, "message").GetString());
    action->SetStyle(ReadStyle(attributes.GetAttribute("style")));
    action->SetTimeOut(ReadIntAttribute(attributes, "timeout", -1));
    CShowMessageBoxAction::CButton buttons[CShowMessageBoxAction::maxButtons];
    int count = 0;
    for (int index = 0; index < CShowMessageBoxAction::maxButtons; ++index) {
        const std::string name = "button" + std::to_string(index);
        const char* text = attributes.GetAttribute(name.c_str());
        // Equal only while there is no gap: with button0 and button2 given, count is still 1 at
        // index 2, so only button0 is shown.
        if (text != nullptr && count == index) {
            buttons[index].text = text;
            ++count;
        }
        buttons[index].actionId = ReadTextAttribute(attributes, (name + "_action_id").c_str());
    }
    action->SetButtons(buttons, count);
    action->SetCloseButton(ReadCloseButton(attributes.GetAttribute("close_button")));
    action->SetResultParamId(ReadTextAttribute(attributes, "result_param_id").GetString());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
