/*
 * Builds the "General" page in two stages. The constructor wires the bindings between the caller's
 * values and the controls, which lasts as long as the page; OnCreate makes the windows and lays
 * them out, and OnDestroy undoes only that second stage. When a use-global switch is given, a
 * reversed link carries it to the enabled state of the path box and the browse button, so that
 * ticking it greys them. Edits go through the bindings straight to the values, without a separate
 * apply step.
 */
#include "Zorvik/Audio/Plugin/Editor/CGeneralSettingsPane.h"

#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CLightWidgetLayoutCell.h"
#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/System/FileFunctions.h"

namespace Zorvik::Audio::Plugin {

using namespace SettingsPaneParts;

namespace {

Layout::CLayoutOptions LeftAligned()
{
    Layout::CLayoutOptions options;
    options.SetHAlign(Core::Align::kHAlignLeft);
    options.SetVAlign(Core::Align::kVAlignCenter);
    return options;
}

// A horizontal row of cells, owned by the row.
Layout::CGroupLayoutCell* NewRow(int spacing) { return new Layout::CGroupLayoutCell(0, 0, 0, 0, spacing, Layout::kLayoutHorizontal); }

void AddWidget(Layout::CGroupLayoutCell& row, GUI::IWidget& widget)
{
    row.AddCell(new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(), 1);
}

void AddLabel(Layout::CGroupLayoutCell& row, GUI::CLightWidgetAdapter& content, const char* text)
{
    GUI::ILightWidget* label = NewLabel(text, Graphics::GetDefaultFont());
    content.GetRootLightWidget()->AddChild(label, true, nullptr);
    row.AddCell(new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(), 1);
}

} // namespace

CGeneralSettingsPane::CGeneralSettingsPane(DataModel::CCaptureText& skinPath, Core::TIValue<bool>* useGlobalSkin,
                                           Core::TIValue<double>* refreshRate)
    : CWidgetEventsTarget(*CScrollablePane::GetWidgetEventsTarget()), m_content(NewPaneContent()),
      m_skinPath(skinPath), m_skinPathEditBox(skinPath, skinPath)
{
    m_skinPathEditBox.SetSize(Core::C2DSize(500, 20));
    m_browseButton.SetText("Browse...");
    if (useGlobalSkin != nullptr) {
        m_useGlobalLink = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
        m_useGlobalLink->Enable(true);
        // The targets receive the opposite of the source: use global = 1 gives enabled = 0, and
        // clearing it gives enabled = 1.
        m_useGlobalLink->SetReversed(true);
        m_useGlobalSkinBinding.reset(NewBoolBinding(*useGlobalSkin));
        m_useGlobalLink->AddSource(m_useGlobalSkinBinding.get());
        m_useGlobalSkinCheckBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(m_useGlobalSkinBinding.get());
    }
    if (refreshRate != nullptr) {
        // The range is 1 to 500 with a default of 20. The binding also takes the value's changed
        // event, so the box can follow changes made outside this page.
        m_refreshRateBinding.reset(NewBinding<Core::TIValue<double>, double>(
            refreshRate, &Core::TIConstValue<double>::GetValue, &Core::TIValue<double>::SetValue,
            refreshRate->GetValueChangedEvent(), MakeInfo(kReal, 1, 500, 20)));
        m_refreshRateEditBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(m_refreshRateBinding.get());
    }
    m_browseButton.GetClickEvent()->AddListener(&m_browseCommand);
}

// The content leaves the pane first, then the controls' windows and bindings go in the order
// that never leaves a control or link over a binding already gone.
CGeneralSettingsPane::~CGeneralSettingsPane()
{
    SetContent(nullptr, false);
    // The command is declared after the button and is therefore destroyed before it; the button
    // must not keep a listener that is gone.
    m_browseButton.GetClickEvent()->RemoveListener(&m_browseCommand);
    // The window goes while the link and the bindings still exist, because OnDestroy works on
    // both.
    if (IsCreated())
        DestroySystemObject();
    m_useGlobalLink.reset();
    m_useGlobalSkinCheckBox.reset();
    m_useGlobalSkinBinding.reset();
    m_refreshRateEditBox.reset();
    m_refreshRateBinding.reset();
}

bool CGeneralSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    if (!m_content->CreateInWidget(*this))
        return false;
    // The pane only shows the content; m_content remains its owner, which is why the destructor
    // takes it out again before the members go.
    SetContent(m_content.get(), false);
    GUI::CLightWidgetAdapter& content = *m_content;

    // This cell tree lives only for this call: the layout is done once, and the controls keep the
    // places it gave them.
    Layout::CGroupLayoutCell main(0, 0, 15, 5, 5, Layout::kLayoutVertical);
    // A control that was not asked for, or whose window could not be made, simply gets no row; the
    // rest of the page is still built.
    if (m_useGlobalSkinCheckBox != nullptr && m_useGlobalSkinCheckBox->CreateInWidget(content)) {
        Layout::CGroupLayoutCell* row = NewRow(5);
        AddWidget(*row, *m_useGlobalSkinCheckBox);
        AddLabel(*row, content, "Use global skin");
        main.AddCell(row, LeftAligned(), 1);
    }
    if (showSkinChoice) {
        // An empty group: one more spacing above the label.
        main.AddCell(NewRow(0), LeftAligned(), 1);
        Layout::CGroupLayoutCell* labelRow = NewRow(0);
        AddLabel(*labelRow, content, "Skin file path:");
        main.AddCell(labelRow, LeftAligned(), 1);
        Layout::CGroupLayoutCell* row = NewRow(10);
        m_skinPathEditBox.CreateInWidget(content);
        m_browseButton.CreateInWidget(content);
        AddWidget(*row, m_skinPathEditBox);
        AddWidget(*row, m_browseButton);
        main.AddCell(row, LeftAligned(), 1);
        // Linked on each creation, since OnDestroy drops the enable bindings together with the
        // windows.
        LinkEnableToUseGlobal(m_skinPathEditBox);
        LinkEnableToUseGlobal(m_browseButton);
    }
    if (m_refreshRateEditBox != nullptr && m_refreshRateEditBox->CreateInWidget(content)) {
        // Only the width is set by hand; the height is the one the box already has.
        m_refreshRateEditBox->SetSize(Core::C2DSize(35, m_refreshRateEditBox->GetSize().height));
        // Shows whole numbers only: a rate of 59.7 reads as 60. The template leaves the bare
        // value, as the unit is a label of its own.
        m_refreshRateEditBox->GetControl().GetFormatter().SetNumberFormat("%.0f");
        m_refreshRateEditBox->GetControl().GetFormatter().SetTextTemplate("{value}");
        Layout::CGroupLayoutCell* row = NewRow(5);
        AddLabel(*row, content, "Output data refresh rate:");
        AddWidget(*row, *m_refreshRateEditBox);
        AddLabel(*row, content, "Hz");
        main.AddCell(row, LeftAligned(), 1);
    }
    main.Layout();
    // The content takes the size of the finished layout, which gives the pane the extent it has to
    // scroll over.
    content.SetSize(main.GetSize());
    return true;
}

void CGeneralSettingsPane::OnDestroy(const GUI::IEvent& event)
{
    if (m_useGlobalLink != nullptr) {
        // The link keeps its source; only the targets go with the controls.
        m_useGlobalLink->Disconnect();
        // The constructor adds the source only once, and OnCreate adds just targets, so the source
        // is put back here for the next time the window is made.
        m_useGlobalLink->AddSource(m_useGlobalSkinBinding.get());
    }
    // After the link has let go of them: it holds plain pointers to these bindings.
    m_enableBindings.clear();
    m_content->Clear();
    CWidgetEventsTarget::OnDestroy(event);
}

void CGeneralSettingsPane::LinkEnableToUseGlobal(Core::IEnable& widget)
{
    // Without a use-global switch nothing governs the widget, and it stays as it is.
    if (m_useGlobalLink == nullptr)
        return;
    m_enableBindings.emplace_back(NewEnableBinding(widget));
    // The link gets the address of the binding itself, not of its slot in the vector, so it stays
    // valid when the vector grows.
    m_useGlobalLink->AddTarget(m_enableBindings.back().get());
}

void CGeneralSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFilter("Skin Files (*.xml)", "*.xml");
    const char* path = m_skinPath.GetValue();
    // A null, empty or outdated path leaves the dialog at its own starting place.
    if (path != nullptr && *path != '\0' && System::FileExists(path))
        dialog.SetInitialFile(path);
    char* chosen = nullptr;
    // Cancelling leaves the path untouched.
    if (!dialog.Show(this, chosen))
        return;
    m_skinPath.SetValue(chosen);
    // The chosen path comes in an array that the caller has to free, which is done only after the
    // value has been set from it.
    delete[] chosen;
}

} // namespace Zorvik::Audio::Plugin
