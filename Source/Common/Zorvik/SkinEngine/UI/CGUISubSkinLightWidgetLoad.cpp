/*
 * Loads, pre-parses and unloads a skin that stands inside another skin, given as a file or as
 * text. Load and PreParse both start from Unload and build a new parser and factory through
 * BuildFactory, then enter a CSubSkinLoadScope that can refuse a recursive or too deeply nested
 * skin. LoadSkin runs two passes over the source, and between them exposes the enclosing model's
 * objects to the names the sub-skin uses. During a load the messages gather in m_log, which Load
 * reports and clears after each attempt.
 */
#include "Zorvik/SkinEngine/UI/CGUISubSkinLightWidget.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Layout/IGroupLayoutCell.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/SkinEngine/CModelState.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/CSkinParserPublicState.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"
#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"
#include "Zorvik/SkinEngine/UI/SubSkinLoadChain.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

constexpr const char kTextReportName[] = "innerBRENZ";

// Every refusal other than kRecursive is worded as nesting that is too deep, so a further kind of
// refusal needs its own branch here.
void LogRefusal(Core::IMessageLog& log, CSubSkinLoadScope::ERefusal refusal, const char* name)
{
    std::string text = name;
    if (refusal == CSubSkinLoadScope::kRecursive)
        text += ": the skin embeds itself, directly or through other skins; the sub-skin is not loaded.";
    else
        text += ": sub-skins nested more than " + std::to_string(CSubSkinLoadScope::kMaxDepth)
                + " deep; the sub-skin is not loaded.";
    log.LogMessage(Core::kMessageError, text.c_str(), 0);
}

} // namespace

// IsOwnName and LoadSkin both take the roots from this one list, so they agree on which names are
// the sub-skin's own.
const std::vector<const char*>& CGUISubSkinLightWidget::GetOwnRoots()
{
    static const std::vector<const char*> roots = {"window.loaded", "alive"};
    return roots;
}

bool CGUISubSkinLightWidget::IsOwnName(const char* name)
{
    return CSkinModel::IsNameBelowAnyRoot(name, GetOwnRoots());
}

// Without a parser the path is only normalized, not made absolute. Load therefore has to name its
// reports before Unload destroys the parser.
Core::CCharString CGUISubSkinLightWidget::ResolveFile(const char* path) const
{
    Core::CCharString resolved(path);
    System::NormalizePath(resolved);
    if (m_parser != nullptr && System::MakeAbsolutePath(resolved, m_parser->GetRootFilePath()))
        System::NormalizePath(resolved);
    return resolved;
}

// Needs m_parser to be set. LoadSkin runs it twice on the same parser: once through BuildFactory,
// once before the main pass.
void CGUISubSkinLightWidget::ReadParserState()
{
    const std::unique_ptr<Serialization::ISerializable> state(
        m_parser->CreatePublicState(CSkinParser::CPublicState::AllParts));
    state->DeSerializeFrom(m_parserState);
    if (m_rootPath.GetLength() == 0)
        return;
    // A relative m_rootPath is resolved against the root file path the parser has after the state
    // was read, so this step comes after DeSerializeFrom.
    Core::CCharString root(m_rootPath);
    if (System::MakeAbsolutePath(root, m_parser->GetRootFilePath()))
        System::NormalizePath(root);
    m_parser->SetRootFilePath(root.GetString());
}

void CGUISubSkinLightWidget::BuildFactory(Core::IMessageLog& log, bool asSubSkin)
{
    // The factory was made with a reference to the old parser, so it has to go before the next
    // line replaces that parser.
    m_factory.reset();
    m_parser = std::make_unique<CSkinParser>(&log);
    ReadParserState();
    m_factory = std::make_unique<CSkinUIFactory>(log, *m_parser, m_skinData, this);
    CSkinUIElementsHandler& handler = m_factory->GetHandler();
    handler.SetHandlerState(m_context);
    // Only a real load switches these off; PreParse passes false and leaves the handler's settings
    // alone.
    if (asSubSkin) {
        handler.SetLayoutEnabled(false);
        handler.SetResetFont(false);
    }
}

bool CGUISubSkinLightWidget::Load(const CModelState* state)
{
    // Without a given state, a reload carries over the state of the skin now loaded. It has to be
    // stored before Unload clears the skin data.
    CModelState current(m_skinData.GetModel().GetCustomPropertyInitFactory());
    if (state == nullptr && m_skinData.IsLoaded())
        m_skinData.GetModel().StoreState(current, nullptr, false);
    Layout::IGroupLayoutCell* cell = m_context.cell;
    // The cell's layout setting is remembered, switched off while widgets are removed and built,
    // and put back at the end whether or not the load succeeded.
    const bool layout = cell != nullptr && cell->IsLayoutEnabled();
    if (cell != nullptr)
        cell->EnableLayout(false, false);
    Unload();

    bool result = true;
    const Core::CCharString source(GetSource());
    if (source.GetLength() > 0) {
        // Unload removed this capture, so each attempt has to add it again.
        m_parent.AddCapture(&m_skinData);
        const bool file = m_kind == kFile;
        // LoadSkin takes the state by non-const reference, so each attempt gets its own copy and
        // the second does not start from what the first left behind.
        CModelState applied(state != nullptr ? *state : current);
        bool showProblems = true;
        result = LoadSkin(source.GetString(), m_kind, applied, showProblems);
        // Named in the report as the parser opened it.
        const Core::CCharString name(file ? ResolveFile(source.GetString()) : Core::CCharString(kTextReportName));
        // Errors are shown even when the load succeeded, and a failure is shown even without an
        // error message, unless LoadSkin cleared showProblems.
        const bool reported = showProblems && (!result || m_log.GetMessageCount(Core::kMessageError) > 0);
        if (reported)
            ShowReport(name.GetString());
        m_log.Clear();
        // A file that fails falls back to the declared source. If the first file does not exist,
        // reported is false and the second attempt shows its own problems; if it exists but fails
        // to parse, its report was shown and the second attempt stays silent.
        if (!result && file && m_declaredSource.GetLength() > 0) {
            Core::CCharString declared(m_declaredSource);
            System::NormalizePath(declared);
            Unload();
            m_parent.AddCapture(&m_skinData);
            CModelState again(state != nullptr ? *state : current);
            bool showAgain = true;
            result = LoadSkin(declared.GetString(), kFile, again, showAgain);
            // The first attempt's problems were reported: the same skin says nothing twice.
            if (!reported && (!result || m_log.GetMessageCount(Core::kMessageError) > 0))
                ShowReport(ResolveFile(declared.GetString()).GetString());
            m_log.Clear();
        }
        if (!result)
            Unload();
    }
    if (cell != nullptr)
        cell->EnableLayout(layout, true);
    return result;
}

// Returns false at the first step that fails and leaves the cleanup to Load, which calls Unload.
bool CGUISubSkinLightWidget::LoadSkin(const char* text, int kind, CModelState& state, bool& showProblems)
{
    showProblems = true;
    BuildFactory(m_log, true);
    const bool file = kind == kFile;
    const Core::CCharString resolved(file ? ResolveFile(text) : Core::CCharString());
    // The scope stays entered until this method returns, so it covers the pre-parse and the main
    // pass alike. Text has no file, so its resolved path is empty.
    const CSubSkinLoadScope scope(m_enclosingFile.GetString(), resolved.GetString());
    if (!scope.IsEntered()) {
        LogRefusal(m_log, scope.GetRefusal(), file ? resolved.GetString() : kTextReportName);
        return false;
    }
    const bool preParsed = file ? m_factory->PreParseFile(text) : m_factory->PreParseString(text);
    if (!preParsed) {
        // A file that does not exist fails without a report; one that exists but does not parse is
        // reported.
        if (file)
            showProblems = System::FileExists(resolved.GetString());
        return false;
    }
    // This has to follow the pre-parse, because the used names passed here are those of the
    // sub-skin's own model.
    CSkinModel& model = m_skinData.GetSkinModel();
    if (!model.ExposeParentObjects(m_enclosingModel, model.GetUsedNames(), GetOwnRoots()))
        return false;
    ReadParserState();
    const bool built = file ? m_factory->LoadFromFile(text, &state) : m_factory->LoadFromString(text, &state);
    if (!built)
        return false;
    // The skin is marked as loaded last, so a failed load stays unmarked and Load does not store
    // its state at the next reload.
    model.RestoreState(state);
    model.Enable(m_enclosingModel.IsEnabled());
    m_skinData.SetLoaded(true);
    return true;
}

// An unknown kind returns false with the old skin unloaded but the stored source unchanged. An
// empty source is stored and counts as success, as it does in Load.
bool CGUISubSkinLightWidget::PreParse(const char* text, int kind, Core::IMessageLog& log)
{
    Unload();
    if (kind != kFile && kind != kText)
        return false;
    StoreSource(text, kind);
    if (text == nullptr || text[0] == '\0')
        return true;
    BuildFactory(log, false);
    const bool file = kind == kFile;
    const Core::CCharString resolved(file ? ResolveFile(text) : Core::CCharString());
    // A refused sub-skin is reported once, by its load.
    const CSubSkinLoadScope scope(m_enclosingFile.GetString(), resolved.GetString());
    if (!scope.IsEntered())
        return false;
    return file ? m_factory->PreParseFile(resolved.GetString()) : m_factory->PreParseString(text);
}

void CGUISubSkinLightWidget::Unload()
{
    // The parent lets go of the skin data before it is cleared.
    m_parent.RemoveCapture(&m_skinData);
    m_skinData.Clear();
    // The widgets the sub-skin built are its children; its cells went with its data.
    RemoveAllChildren();
    m_factory.reset();
    m_parser.reset();
    // SetGraphics hands back the graphics it replaces, which are deleted here; empty graphics take
    // their place.
    delete GetGraphicsWrapper().SetGraphics(new Graphics::C2DEmptyGraphics(true, true));
}

void CGUISubSkinLightWidget::ShowReport(const char* name)
{
    ReportSkinLoadingMessages(m_log, nullptr, m_showWarnings, m_showInfo, name);
}

} // namespace Zorvik::AppEngine
