/*
 * Turns key presses into relative steps of three parameter controls. A press first sets fine mode
 * from shift, then acts on its key, records whether a step gesture is open and passes the event
 * on. StepBy begins a capture at each press, repeats included, and leaves it open. EndCaptures
 * closes all three on a step key's release or on the loss of focus, where m_stepping tells whether
 * the keys have a gesture to close.
 */
#include "Zorvik/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/ControlKeys.h"
#include "Zorvik/DataModel/GUIWidgets/ParamKnobSteps.h"
#include "Zorvik/DataModel/GUIWidgets/ScratchPadGestures.h"
#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                       Controls::IParamControl& x, Controls::IParamControl& y,
                                                       Controls::IParamControl& z)
    : CKeyboardTarget(next), m_widget(widget), m_x(x), m_y(y), m_z(z)
{
}

// Moves relative to the present position and does not end the capture, so the repeats of a held
// key stay in one gesture.
void CScratchPadKeyboardControl::StepBy(Controls::IParamControl& control, double steps, double pixelRange)
{
    control.BeginCapture();
    control.SetPosition(control.GetPosition() + ParamKnobSteps::PositionStep(control, pixelRange) * steps);
}

void CScratchPadKeyboardControl::FollowShift(bool shift)
{
    m_x.EnableFineMode(shift);
    m_y.EnableFineMode(shift);
    m_z.EnableFineMode(shift);
}

void CScratchPadKeyboardControl::OnKeyDown(const IKeyEvent& event)
{
    // Comes before the switch, so the steps below are taken in the mode this event asks for.
    FollowShift(event.IsModifierDown(GUI::kModifierShift));
    // One event can stand for several presses: a repeat count of 3 on the left arrow moves x by -3
    // steps.
    const double repeat = event.GetRepeatCount();
    // "+" and "-" raise and lower z's value, whichever way its position runs.
    const double valueUp = m_z.IsReversed() ? -repeat : repeat;
    switch (event.GetKey()) {
    case IKeyEvent::kKeyCharacter:
        switch (event.GetCharacter()) {
        case '+':
            StepBy(m_z, valueUp, m_zPixelRange);
            break;
        case '-':
            StepBy(m_z, -valueUp, m_zPixelRange);
            break;
        case 'd':
        case 'D':
            ScratchPadGestures::ResetAll(m_x, m_y, m_z);
            break;
        case 'e':
        case 'E':
            if (m_fineEdit) {
                // The dialog is placed in screen coordinates: a corner at (100, 50) and a size of
                // 80 by 40 give the point (140, 70).
                const Core::C2DPoint corner = m_widget.GetScreenPosition();
                const Core::C2DSize size = m_widget.GetSize();
                CGUISysParamFineEditDialog::Reopen(m_dialog, m_widget, m_z,
                                                   Core::C2DPoint(corner.x + size.width / 2, corner.y + size.height / 2));
            }
            break;
        default:
            break;
        }
        break;
    case IKeyEvent::kKeyUp:
        StepBy(m_y, repeat, m_yPixelRange);
        break;
    case IKeyEvent::kKeyDown:
        StepBy(m_y, -repeat, m_yPixelRange);
        break;
    case IKeyEvent::kKeyLeft:
        StepBy(m_x, -repeat, m_xPixelRange);
        break;
    case IKeyEvent::kKeyRight:
        StepBy(m_x, repeat, m_xPixelRange);
        break;
    case IKeyEvent::kKeyPageUp:
        StepBy(m_y, repeat * m_y.GetLargeStepFactor(), m_yPixelRange);
        break;
    case IKeyEvent::kKeyPageDown:
        StepBy(m_y, -repeat * m_y.GetLargeStepFactor(), m_yPixelRange);
        break;
    default:
        break;
    }
    // The old value is kept, so a key that is not a step key, pressed while a step key is held,
    // does not make the open gesture look closed.
    m_stepping = m_stepping || ControlKeys::IsStepKey(event);
    CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::EndCaptures()
{
    m_x.EndCapture();
    m_y.EndCapture();
    m_z.EndCapture();
}

// Only the release of a key that begins a gesture ends one: the release of "e" must leave the
// dialog's gesture and that of a drag under way alone.
void CScratchPadKeyboardControl::OnKeyUp(const IKeyEvent& event)
{
    if (ControlKeys::IsStepKey(event)) {
        // The first step key released ends the gesture for every axis. With left and up both held,
        // letting go of left also ends y's capture, and a further repeat of up begins a new one.
        m_stepping = false;
        EndCaptures();
    }
    FollowShift(event.IsModifierDown(GUI::kModifierShift));
    CKeyboardTarget::OnKeyUp(event);
}

// A step key held goes to whoever takes the focus, and its release with it.
void CScratchPadKeyboardControl::OnKillFocus(const GUI::IEvent& event)
{
    // The same controls can be captured by a drag or by the dialog, and a mere change of focus
    // must not end those gestures.
    if (m_stepping) {
        m_stepping = false;
        EndCaptures();
    }
    CKeyboardTarget::OnKillFocus(event);
}

bool CScratchPadKeyboardControl::WantsKey(const IKeyEvent& event)
{
    return ControlKeys::IsValueKey(event) || CKeyboardTarget::WantsKey(event);
}

} // namespace Zorvik::DataModel::GUIWidgets
