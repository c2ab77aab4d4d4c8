/*
 * Builds a skin nested in an element of another skin, and separately collects the names such a
 * skin uses. StartSubSkinWindow opens a window and hands over to StartSubSkin, which opens the
 * element's widget and lets BuildSubSkin create the sub-skin in it. The content is not loaded
 * there but by a post-open command, after the sub-skin's properties have been added.
 * PreParseSubSkin works on a temporary sub-skin instead and leaves nothing behind but the names it
 * adds to the enclosing skin's set.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/GUI/CResourcesManager.h"
#include "Zorvik/SkinEngine/CSkinParserPublicState.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/CGUISubSkinLightWidget.h"
#include "Zorvik/SkinEngine/UI/CSubSkinPersistentWrapper.h"
#include "Zorvik/SkinEngine/UI/ISkinWidget.h"
#include "Zorvik/SkinEngine/UI/MakeContentAttributes.h"
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

#include <memory>
#include <string>

namespace Zorvik::AppEngine {

namespace {

bool IsGiven(const char* text) { return text != nullptr && text[0] != '\0'; }

// "src" wins over "innerBRENZ"; false when neither names a source.
bool ReadSubSkinSource(const Containers::IConstNamedAttributes& attributes, const char*& source, int& kind)
{
    const char* file = attributes.GetAttribute("src");
    const char* text = attributes.GetAttribute("innerBRENZ");
    // An empty src counts as not given, so the inline text is used in its place.
    if (IsGiven(file)) {
        source = file;
        kind = CGUISubSkinLightWidget::kFile;
        return true;
    }
    // The outputs are written even when the result is false, and source may then be null or empty,
    // so callers must test the result before using them.
    source = text;
    kind = CGUISubSkinLightWidget::kText;
    return IsGiven(text);
}

// Adds each name it is given to the set, but those a sub-skin defines for itself.
class CNameAdder : public ISkinModelExposure::IVisitor {
public:
    explicit CNameAdder(ISkinModelExposure& names) : m_names(names) {}
    bool Execute(const char* name) override
    {
        if (!CGUISubSkinLightWidget::IsOwnName(name))
            m_names.AddName(name);
        return true;
    }

private:
    ISkinModelExposure& m_names;
};

} // namespace

bool CSkinUIElementsHandler::StartSubSkin(const Containers::IConstNamedAttributes& attributes)
{
    // The widget's content is the sub-skin.
    if (!StartWidget(attributes))
        return false;
    // Depends on StartWidget having succeeded: the current container and handler state it leaves
    // are the surroundings in which the sub-skin is built.
    return BuildSubSkin(attributes);
}

bool CSkinUIElementsHandler::StartSubSkinWindow(const Containers::IConstNamedAttributes& attributes)
{
    if (!OpenStyledWindow(attributes))
        return false;
    // The sub-skin gets the attribute set derived for the content, not the one the window itself
    // was opened with.
    return StartSubSkin(MakeContentAttributes(attributes));
}

bool CSkinUIElementsHandler::BuildSubSkin(const Containers::IConstNamedAttributes& attributes)
{
    // Destroyed when this method returns, while the sub-skin loads later, so the sub-skin must
    // take what it needs from this state before then.
    const std::unique_ptr<Serialization::ISerializable> publicState(m_parser.CreatePublicState(ReadImportFlags(attributes)));
    // Resources come from the host of this skin if there is one, otherwise from the global
    // manager.
    GUI::IResourcesManager& resources = m_host != nullptr ? m_host->GetResourcesManager() : GUI::GetResourcesManager();
    auto* subSkin = new CGUISubSkinLightWidget(m_skinData, *m_modelFactory.GetTargetModel(), resources,
                                               GetHandlerState(), *publicState);
    // The skin owns it, beneath the sub-skin's own widgets in the element's widget.
    subSkin->SetParent(GetCurrentContainer().lightWidget, false, nullptr);
    m_skinData.AddLightWidget(subSkin);
    ISkinModel& model = m_skinData.GetModel();
    model.AddDisconnectable(subSkin, false);
    subSkin->SetRootPath(attributes.GetAttribute("root_path"));
    const char* source = nullptr;
    int kind = CGUISubSkinLightWidget::kFile;
    if (ReadSubSkinSource(attributes, source, kind)) {
        // Only a file is noted as the declared source; inline text is merely stored.
        if (kind == CGUISubSkinLightWidget::kFile)
            subSkin->SetDeclaredSource(source);
        subSkin->StoreSource(source, kind);
        // Loading is put off so that the properties registered below exist by then. With no source
        // nothing is scheduled, but the sub-skin and its properties are still created, and a
        // source can be set through them later.
        AddPostOpenCommand(new Core::TReturnCommand<CGUISubSkinLightWidget, bool>(
            subSkin, &CGUISubSkinLightWidget::LoadAfterBuild));
    }

    bool result = true;
    const struct {
        const char* property;
        void (CGUISubSkinLightWidget::*setter)(const char*);
        Core::IEventProvider* changed;
        // The two rows differ in their defaults: src defaults to its attribute, whereas innerBRENZ
        // has null here and so defaults to an empty string even when the element contains text.
        const char* defaultValue;
    } kSources[] = {
        {"src", &CGUISubSkinLightWidget::SetFileSource, subSkin->GetSourceChangedEvent(), attributes.GetAttribute("src")},
        {"innerBRENZ", &CGUISubSkinLightWidget::SetTextSource, subSkin->GetTextChangedEvent(), nullptr},
    };
    for (const auto& entry : kSources) {
        const std::string name = GetUsedDottedName(attributes, entry.property);
        if (name.empty())
            continue;
        DataModel::Objects::CStringInfo info(name.c_str());
        info.SetDefaultValue(entry.defaultValue != nullptr ? entry.defaultValue : "");
        auto* property = DataModel::CreateCaptureValueWrapper<CGUISubSkinLightWidget, DataModel::Objects::IConstStringInfo,
                                                              DataModel::Objects::CStringInfo, const char*, const char*>(
            subSkin, info, &CGUISubSkinLightWidget::GetSource, entry.setter, entry.changed, nullptr);
        // A refused name makes the result false, yet the remaining source is still tried.
        result = model.AddString(name.c_str(), property, &GetUsedNames(), true) && result;
    }
    // Kept with the enclosing skin's state whether the skin names it or not.
    const std::string persistent = MakeDottedName(attributes, "persistent_data");
    // Keeping the data is opt-in: it takes both a name to store it under and persistent set to
    // "true".
    if (!persistent.empty() && IsAttributeEqual(attributes, "persistent", "true")) {
        auto* wrapper = new CSubSkinPersistentWrapper(*subSkin);
        ParseObjectInfoAttributes(wrapper->GetDescription(), attributes, nullptr, &m_log);
        result = model.AddCustomProperty(persistent.c_str(), wrapper, nullptr, true) && result;
        model.AddDisconnectable(wrapper, false);
        m_modelFactory.AddPersistentName(persistent.c_str());
    }
    CPropertyDescription loaded;
    loaded.type = 0;
    loaded.valueTexts = "Not loaded;Loaded";
    loaded.displayName = "Loaded";
    // Held as the interface type the property template is given, and captured by value so the
    // callback does not depend on this local variable.
    ISkinWidget* widget = subSkin;
    result = ExposeParam(attributes, "loaded", loaded, [widget](const auto& info) {
                 return CreateConstParamProperty<ISkinWidget, bool>(widget, info, &ISkinWidget::IsLoaded,
                                                                    widget->GetLoadedChangedEvent(), nullptr);
             }) && result;
    return result;
}

bool CSkinUIElementsHandler::PreParseSubSkin(const Containers::IConstNamedAttributes& attributes)
{
    // Done before the source is looked at, so the ids are recorded even for an element that has no
    // sub-skin to parse yet.
    RecordDragDropIds(GetUsedNames(), attributes);
    const char* source = nullptr;
    int kind = CGUISubSkinLightWidget::kFile;
    // Having no source is not an error, as one may be set later; there are simply no names to
    // collect.
    if (!ReadSubSkinSource(attributes, source, kind))
        return true;
    const std::unique_ptr<Serialization::ISerializable> publicState(m_parser.CreatePublicState(ReadImportFlags(attributes)));
    GUI::IResourcesManager& resources = m_host != nullptr ? m_host->GetResourcesManager() : GUI::GetResourcesManager();
    ISkinModel& enclosing = *m_modelFactory.GetTargetModel();
    // A local object that is neither given a parent nor added to the skin, and is gone when the
    // method ends.
    CGUISubSkinLightWidget subSkin(m_skinData, enclosing, resources, GetHandlerState(), *publicState);
    subSkin.SetRootPath(attributes.GetAttribute("root_path"));
    // What goes wrong is reported once, when the sub-skin loads.
    CoreUtilities::CMemMessageLog log;
    // If parsing fails no names are added, and the method still returns true, so a faulty sub-skin
    // does not make the enclosing skin's pass fail. The messages vanish with the local log.
    if (subSkin.PreParse(source, kind, log)) {
        CNameAdder adder(GetUsedNames());
        subSkin.GetModel().GetUsedNames()->EnumerateNames(adder, enclosing.GetName(), nullptr);
    }
    return true;
}

} // namespace Zorvik::AppEngine
