/*
 * Runs the modal settings dialog: builds its tab pages and buttons, and reports whether it was
 * closed with "Ok". OnCreate adds the pages that have something to show and counts them, and
 * SelectPage checks against that count, so choosing or restoring a tab works only once the window
 * is made. A page number here is a position among the pages shown, while SelectTab accepts fixed
 * numbers and converts them. Both buttons end in Close through their commands, which stores the
 * result that ShowModal returns.
 */
#include "Zorvik/Audio/Plugin/Editor/CPluginSettingsDialog.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <memory>

namespace Zorvik::Audio::Plugin {

namespace {

constexpr int kAppStartingCursor = 11;

// Shows the application-starting cursor while the pages are built and puts the one before
// back however the building ends.
class CBusyCursor {
public:
    // The current cursor is read before the busy one is set, as m_previous is what the destructor
    // puts back. If no busy cursor could be made, the current one simply stays.
    CBusyCursor() : m_previous(GUI::GetCurrentCursor()), m_busy(GUI::CCursor::CreateStandard(kAppStartingCursor))
    {
        if (m_busy != nullptr)
            GUI::SetCurrentCursor(m_busy->GetSystemObject());
    }
    // Members are destroyed after this body, so m_busy still exists while the cursor is switched
    // away from it.
    ~CBusyCursor() { GUI::SetCurrentCursor(m_previous); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

private:
    Platform::HCURSOR m_previous;
    std::unique_ptr<GUI::CCursor> m_busy;
};

} // namespace

// The qualified call takes CWindow's own events target. The override in this class returns the
// dialog itself, which would make the target refer back to itself. CWindow comes before
// CWidgetEventsTarget in the list of bases, so it is already built at this point.
CPluginSettingsDialog::CPluginSettingsDialog(IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath,
                                             const CMIDICCSettingsPane::Params& inputParams,
                                             CMIDICCSettingsPane::Settings& inputSettings,
                                             const CMIDICCSettingsPane::Params& outputParams,
                                             CMIDICCSettingsPane::Settings& outputSettings,
                                             Core::TIValue<double>* refreshRate, Core::TIValue<bool>* useGlobalSkin,
                                             Core::TIValue<bool>* inputUseGlobal, Core::TIValue<bool>* outputUseGlobal)
    : CWidgetEventsTarget(*CWindow::GetWidgetEventsTarget()), m_generalPage(skinPath, useGlobalSkin, refreshRate),
      m_inputPage(lastMessage, inputParams, inputSettings, inputUseGlobal),
      m_outputPage(lastMessage, outputParams, outputSettings, outputUseGlobal), m_hasRefreshRate(refreshRate != nullptr),
      m_inputSettingsCount(inputSettings.GetCount()), m_outputSettingsCount(outputSettings.GetCount())
{
    // Both MIDI pages are of one class; this flag gives the second its automation column and a
    // lowest channel of 1.
    m_outputPage.isOutput = true;
    SetCloseOnEscape(true);
}

// The commands leave the buttons first; the members then go in reverse order, the pages
// tearing their controls down with their windows.
CPluginSettingsDialog::~CPluginSettingsDialog()
{
    m_okButton.GetClickEvent()->RemoveListener(&m_okCommand);
    m_cancelButton.GetClickEvent()->RemoveListener(&m_cancelCommand);
    // After Close the window is already gone; this covers a dialog destroyed while its window
    // still exists.
    if (IsCreated())
        DestroySystemObject();
}

bool CPluginSettingsDialog::HasGeneralPage() const
{
    // The skin choice is read at the time of the call, so it must be set before OnCreate and not
    // changed while the window exists, or SelectTab would convert with a different answer than the
    // pages were built with. A use-global-skin value alone does not bring the page up.
    return m_hasRefreshRate || m_generalPage.showSkinChoice;
}

bool CPluginSettingsDialog::OnCreate(const GUI::IWindowCreateEvent& event)
{
    // Lives to the end of the function, so the early return restores the cursor too.
    const CBusyCursor busy;
    CWidgetEventsTarget::OnCreate(event);
    GUI::IWidget* content = GetContent();
    if (content == nullptr)
        return false;
    GUI::CWidgetLayoutCell group(content, 4, 4, 4, Layout::kLayoutVertical);
    group.SetAutoWidth(true);
    group.SetAutoHeight(true);
    m_tabWidget.CreateInWidget(*content);
    group.AddCell(new GUI::CWidgetLayoutCell(&m_tabWidget, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(), 1);

    // OnCreate can run again for a new window, and the count must then start over.
    m_pageCount = 0;
    const auto addPage = [this](GUI::Widgets::CScrollablePane& page, const char* title) {
        page.SetPosition(Core::C2DPoint(5, 24));
        page.SetSize(Core::C2DSize(kPageWidth, kPageHeight));
        m_tabWidget.AddPage(&page, title, 0);
        ++m_pageCount;
    };
    // The order of these calls fixes the page positions. Without "General", "Control Input" is
    // page 0 and "Control Output" page 1.
    if (HasGeneralPage())
        addPage(m_generalPage, "General");
    if (m_inputSettingsCount > 0)
        addPage(m_inputPage, "Control Input");
    if (m_outputSettingsCount > 0)
        addPage(m_outputPage, "Control Output");
    m_tabWidget.SetSize(Core::C2DSize(kTabWidth, kTabHeight));

    m_okButton.SetText("Ok");
    m_cancelButton.SetText("Cancel");
    m_okButton.CreateInWidget(*content);
    m_cancelButton.CreateInWidget(*content);
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, 2, 2, 5, Layout::kLayoutHorizontal);
    for (GUI::Widgets::CButton* button : {&m_okButton, &m_cancelButton})
        buttons->AddCell(new GUI::CWidgetLayoutCell(button, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(),
                         1);
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::kHAlignRight);
    group.AddCell(buttons, right, 1);
    // The layout group is local to this function, so positions are worked out here, once every
    // cell has been added.
    group.Layout();

    // Once, also when the window is made again.
    m_okButton.GetClickEvent()->RemoveListener(&m_okCommand);
    m_cancelButton.GetClickEvent()->RemoveListener(&m_cancelCommand);
    m_okButton.GetClickEvent()->AddListener(&m_okCommand);
    m_cancelButton.GetClickEvent()->AddListener(&m_cancelCommand);
    return true;
}

void CPluginSettingsDialog::SelectPage(int page)
{
    // A remembered page may name one of a set of pages that no longer exists.
    if (page < 0 || page >= m_pageCount)
        return;
    m_tabWidget.SetSelection(page);
}

void CPluginSettingsDialog::SelectTab(int index)
{
    if (index < 0)
        return;
    // Without "General", 1 becomes 0 and 2 becomes 1, while 0 stays 0 and so selects the first
    // page shown.
    SelectPage(HasGeneralPage() || index == 0 ? index : index - 1);
}

bool CPluginSettingsDialog::ShowModal()
{
    RunModal(true);
    return m_result;
}

void CPluginSettingsDialog::Close(bool result)
{
    // The result is stored before the window goes, since ShowModal reads it when the modal loop
    // has ended.
    m_result = result;
    DestroySystemObject();
}

void CPluginSettingsDialog::OnOk()
{
    Close(true);
}

void CPluginSettingsDialog::OnCancel()
{
    Close(false);
}

bool CPluginSettingsDialog::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // GetSelection is not const, hence the cast. The number saved is the position among the pages
    // shown, not the fixed number SelectTab takes.
    const int tab = const_cast<GUI::Widgets::CTabWidget&>(m_tabWidget).GetSelection();
    return stream.WriteInt32("v", 0) && stream.WriteInt32("tab", tab);
}

bool CPluginSettingsDialog::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    int tab = 0;
    if (!stream.ReadInt32("v", &version) || !stream.ReadInt32("tab", &tab))
        return false;
    // Reached only when both values were read, so a failed read leaves the selection alone. A tab
    // out of range is ignored and still counts as success.
    SelectPage(tab);
    return true;
}

} // namespace Zorvik::Audio::Plugin
