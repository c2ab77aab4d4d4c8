#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/UI/CGUISkinData.h"
#include "Zorvik/SkinEngine/UI/CInternalSkinLightWidget.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Zorvik/SkinEngine/UI/ISkinWidget.h"

#include <memory>
#include <vector>

namespace Zorvik::Serialization {
class ISerialize;
}

namespace Zorvik::AppEngine {

class CModelState;
class CSkinParser;
class CSkinUIFactory;

// A light widget inside a skin that loads and shows another skin, the sub-skin, from a file or
// from skin text. The sub-skin has its own skin data and model on the enclosing model's timers,
// sees the enclosing model's objects that it names, inherits the enclosing parser's public
// state and the element's drawing and layout context, and can be reloaded while the enclosing
// skin runs. Its widgets are its children; its background is what it draws.
class CGUISubSkinLightWidget : public CInternalSkinLightWidget, public ISkinWidget, public virtual Core::IDisconnect {
public:
    enum ESourceKind { kFile = 0, kText = 1 };

    // The parent skin holds the sub-skin; the enclosing model is the one whose objects the
    // sub-skin sees (the parent's, or the model of the skin around a collection item). The
    // parser state is written now; nothing is owned.
    CGUISubSkinLightWidget(ISkinUI& parent, ISkinModel& enclosingModel, GUI::IResourcesManager& resources,
                           const CSkinUIElementsHandler::CHandlerState& context, const Serialization::ISerialize& parserState);
    CGUISubSkinLightWidget(const CGUISubSkinLightWidget&) = delete;
    CGUISubSkinLightWidget& operator=(const CGUISubSkinLightWidget&) = delete;
    ~CGUISubSkinLightWidget() override;

    // The skin information the sub-skin's root gave.
    const char* GetAuthor() const { return m_author.GetString(); }
    const char* GetComment() const { return m_comment.GetString(); }
    const char* GetName() const { return m_name.GetString(); }
    const char* GetLanguageVersion() const { return m_languageVersion.GetString(); }
    const char* GetEngineVersion() const { return m_engineVersion.GetString(); }
    // Kept only: a sub-skin's loads show their reports whatever it says.
    void SetReportLoadingMessages(bool report) { m_reportLoadingMessages = report; }

    // The folder the sub-skin's relative file names start from, normalised.
    void SetRootPath(const char* path);
    // The file that the element names: tried when the current file fails.
    void SetDeclaredSource(const char* path) { m_declaredSource = path; }
    // The current source of the current kind.
    const char* GetSource() const { return m_sources[m_kind].GetString(); }
    bool IsInline() const { return m_kind == kText; }
    // Files are compared after normalisation, texts byte for byte. A new source loads at once
    // while the sub-skin is not loaded and its model is disabled; otherwise the reload is posted
    // (at once when the post is refused). An unchanged source only applies the state, if any.
    void SetSource(const char* text, int kind, const CModelState* state);
    void SetFileSource(const char* path) { SetSource(path, kFile, nullptr); }
    void SetTextSource(const char* text) { SetSource(text, kText, nullptr); }
    Core::IEventProvider* GetSourceChangedEvent() { return &m_sourceChanged; }
    Core::IEventProvider* GetTextChangedEvent() { return &m_textChanged; }
    // The sub-skin model's values into the state.
    void SaveState(CModelState& state);
    // The sub-skin's model, empty while nothing is loaded.
    ISkinModel& GetModel() { return m_skinData.GetModel(); }

    // Takes the source without loading it; an element's source, loaded when its build ends.
    void StoreSource(const char* text, int kind);
    bool LoadIfNeeded();
    // Names every skin defines for itself ("alive", "window.loaded" and the names below them):
    // the enclosing skin's never reach a sub-skin, and a sub-skin's are not the enclosing one's.
    static const std::vector<const char*>& GetOwnRoots();
    static bool IsOwnName(const char* name);
    // The load when the enclosing skin's build ends: the sub-skin reports its own failures,
    // which never fail the enclosing skin, so it answers true.
    bool LoadAfterBuild();
    // Reloads the current source with the state, or keeping the current values without one;
    // the declared file is tried when the current file fails. False when nothing loaded.
    bool Load(const CModelState* state);
    // The enclosing skin's pre-parse: the source's referenced names end in the sub-skin model.
    bool PreParse(const char* text, int kind, Core::IMessageLog& log);
    void Unload();

    // ISkinWidget
    GUI::ICreatableWidget* GetCreatableWidget() override { return nullptr; }
    GUI::ILightWidget* GetLightWidget() override { return this; }
    GUI::IResourcesManager& GetResourcesManager() override { return m_resources; }
    void SetAuthor(const char* text) override { m_author = text; }
    void SetComment(const char* text) override { m_comment = text; }
    void SetName(const char* text) override { m_name = text; }
    void SetLanguageVersion(const char* text) override { m_languageVersion = text; }
    void SetEngineVersion(const char* text) override { m_engineVersion = text; }
    void SetShowInfo(bool show) override { m_showInfo = show; }
    void SetShowWarnings(bool show) override { m_showWarnings = show; }
    const ISkinUI& GetSkinUI() const override { return m_skinData; }
    ISkinUI& GetSkinUI() override { return m_skinData; }
    void SetRefreshPriority(int) override {}
    bool IsLoaded() const override { return m_skinData.IsLoaded(); }
    Core::IEventProvider* GetLoadedChangedEvent() override { return m_skinData.GetLoadedChangedEvent(); }
    void SetBackground(Graphics::I2DGraphics* background) override;
    using CInternalSkinLightWidget::SetOpacity;
    void SetOpacity(double) override {}
    float GetOpacity() const override { return 1.0f; }
    void SetRightClickAction(DataModel::Objects::IConstAction* action, bool owned) override;
    void SetRightClickAction(DataModel::Objects::IConstAction* action) override { SetRightClickAction(action, false); }
    Core::ICommand* GetRightClickCommand() const override;

    // Reloads no more and clears the sub-skin: the enclosing skin goes.
    void Disconnect() override;

private:
    class CReloadRequest;
    friend class CReloadRequest;

    void OnReloadRequest(CReloadRequest& request);
    void ForgetRequest(CReloadRequest& request);
    void OnEnclosingEnableChanged();
    // One attempt at the text of that kind; showProblems says whether its failure deserves a
    // report (a missing file does not).
    bool LoadSkin(const char* text, int kind, CModelState& state, bool& showProblems);
    // A fresh parser and factory reading the enclosing parser's state, with the root path.
    void BuildFactory(Core::IMessageLog& log, bool asSubSkin);
    void ReadParserState();
    // The file as the parser opens it: normalised, from the root path.
    Core::CCharString ResolveFile(const char* path) const;
    void ShowReport(const char* name);

    Core::CCharString m_declaredSource;
    Core::CCharString m_sources[2];
    int m_kind = kFile;
    ISkinUI& m_parent;
    ISkinModel& m_enclosingModel;
    GUI::IResourcesManager& m_resources;
    CSkinUIElementsHandler::CHandlerState m_context;
    Serialization::CMemDataObject m_parserState;
    CoreUtilities::CMemMessageLog m_log;
    CGUISkinData m_skinData;
    // The file that holds the element: a sub-skin naming it would embed itself.
    Core::CCharString m_enclosingFile;
    Core::CCharString m_author, m_comment, m_name, m_languageVersion, m_engineVersion;
    bool m_showWarnings = true;
    bool m_showInfo = false;
    bool m_reportLoadingMessages = true;
    Core::TCommand<CGUISubSkinLightWidget, void> m_enableRelay{this, &CGUISubSkinLightWidget::OnEnclosingEnableChanged};
    Core::CEventProvider m_sourceChanged;
    Core::CEventProvider m_textChanged;
    bool m_reloadEnabled = true;
    bool m_listening = true;
    Core::CCharString m_rootPath;
    std::vector<CReloadRequest*> m_requests;
    // Kept with what they built: the sub-skin's collections build their items through them.
    std::unique_ptr<CSkinParser> m_parser;
    std::unique_ptr<CSkinUIFactory> m_factory;
};

} // namespace Zorvik::AppEngine
