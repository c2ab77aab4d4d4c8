/*
 * Turns the attributes of a skin's action into the settings of a new CLoadAudioPluginAction. Most
 * attributes are copied as text, with an absent one read as empty; a few have defaults, and the
 * lists are split at ";". Only ids are stored here, and no parameter or property is looked up.
 * Attributes with the load_save_ prefix are collected apart and handed to the action for its
 * object file actions.
 */
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginActionFactory.h"

#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharStringTokenizer.h"

#include <cstring>
#include <memory>
#include <vector>

namespace Zorvik::Audio::PluginHost {

namespace {

// The attribute's text; empty when absent.
Core::CCharString Text(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    // Absent and empty become the same here, so a setting that must tell them apart reads the
    // attribute itself, as no_plugin_string does.
    const char* value = attributes.GetAttribute(name);
    return Core::CCharString(value != nullptr ? value : "");
}

// The attribute's text, the default when it is absent or empty.
Core::CCharString TextOr(const Containers::IConstNamedAttributes& attributes, const char* name, const char* fallback)
{
    // An attribute written as "" also gets the fallback, so a skin cannot blank such an id.
    Core::CCharString text = Text(attributes, name);
    return text.GetLength() > 0 ? text : Core::CCharString(fallback);
}

// The entries of a ";" list, in order.
void AppendList(const Containers::IConstNamedAttributes& attributes, const char* name,
                std::vector<Core::CCharString>& entries)
{
    const Core::CCharString text = Text(attributes, name);
    // Leaves the list as it is, rather than adding one empty entry.
    if (text.GetLength() == 0)
        return;
    Core::CCharStringTokenizer tokens(text, ';');
    // The tokenizer stands for its current token: "a;b" appends "a", then "b".
    for (tokens.First(); !tokens.IsAtEnd(); tokens.Next())
        entries.emplace_back(tokens);
}

// The attributes whose names begin with the prefix, under their names without it.
void CopyPrefixed(const Containers::IConstNamedAttributes& attributes, const char* prefix,
                  Containers::CNamedAttributes& copy)
{
    const std::size_t length = std::strlen(prefix);
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.BuildValuesIterator());
    if (names == nullptr || values == nullptr)
        return;
    // The two iterators move in step, so each value belongs to the name at the same position. With
    // the prefix "load_save_", the attribute "load_save_object_id" is stored as "object_id".
    for (names->MoveToBegin(), values->MoveToBegin(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveNext(), values->MoveNext())
        if (const char* name = names->GetValue(); name != nullptr && std::strncmp(name, prefix, length) == 0)
            copy.SetAttribute(name + length, values->GetValue());
}

} // namespace

AppEngine::ICustomAction* CLoadAudioPluginActionFactory::CreateAction(
    const Containers::IConstNamedAttributes& attributes) const
{
    // The bracket, notifier and generic editors are handed on as they are, null included. The
    // action is not kept here; the pointer returned is the only one.
    auto* action = new CLoadAudioPluginAction(m_editBracket, m_changeNotifier, m_genericEditors);
    CLoadAudioPluginAction::CSettings& settings = action->GetSettings();
    settings.pluginPropertyId = Text(attributes, "plugin_property_id");
    // This id and the next have defaults, so a skin names them only when its rate and block size
    // are kept elsewhere.
    settings.sampleRateParamId = TextOr(attributes, "sample_rate_param_id", "dsp.sample_rate");
    settings.maxBlockSizeParamId = TextOr(attributes, "max_block_size_param_id", "dsp.max_block_size");
    settings.pluginNameStringId = Text(attributes, "plugin_name_string_id");
    settings.customNameStringId = Text(attributes, "plugin_custom_name_string_id");
    settings.errorParamId = Text(attributes, "plugin_error_param_id");
    settings.bypassParamId = Text(attributes, "plugin_bypass_param_id");
    settings.showEditorParamId = Text(attributes, "plugin_show_editor_param_id");
    settings.editorHPositionParamId = Text(attributes, "plugin_editor_h_position_param_id");
    settings.editorVPositionParamId = Text(attributes, "plugin_editor_v_position_param_id");
    settings.loadedParamId = Text(attributes, "plugin_loaded_param_id");
    settings.trackUndoParamId = Text(attributes, "track_plugin_undo_param_id");
    settings.alwaysOnTopParamId = Text(attributes, "always_on_top_param_id");
    settings.vstPathStringId = Text(attributes, "vst_path_string_id");
    settings.messageStringId = Text(attributes, "message_string_id");
    settings.paramMappingPropertyId = Text(attributes, "param_mapping_property_id");
    settings.midiRoutingPropertyId = Text(attributes, "midi_routing_property_id");
    settings.displayPrefix = Text(attributes, "display_prefix");
    settings.genericEditorSkinPath = Text(attributes, "generic_editor_skin_path");
    const char* copyPaste = attributes.GetAttribute("enable_copy_paste");
    // On unless the text is "false": an absent attribute, an empty one and "0" all leave copy and
    // paste enabled.
    settings.copyPasteEnabled = copyPaste == nullptr || Core::CCharString(copyPaste) != "false";
    // Only an absent attribute gives the default: an empty one shows nothing.
    const char* noPlugin = attributes.GetAttribute("no_plugin_string");
    settings.noPluginString = noPlugin != nullptr ? noPlugin : "No Plug-in";
    AppendList(attributes, "mapping_parameters_ids", settings.mappingParameterIds);
    AppendList(attributes, "mapping_parameters_names_strings_ids", settings.mappingNameStringIds);
    AppendList(attributes, "mapping_enabled_param_ids", settings.mappingEnabledParamIds);
    // A port's position in its list is the index that the MIDI routes store, so reordering a
    // skin's ports makes existing routes point at other ports.
    AppendList(attributes, "midi_input_ports", settings.midiInputPorts);
    AppendList(attributes, "midi_output_ports", settings.midiOutputPorts);
    // This one attribute switches the file actions on. Its presence counts, even when empty; other
    // load_save_ attributes without it have no effect.
    if (attributes.GetAttribute("load_save_object_id") != nullptr) {
        Containers::CNamedAttributes objectFiles;
        CopyPrefixed(attributes, "load_save_", objectFiles);
        action->MakeObjectFileActions(objectFiles, GetMessageLog());
    }
    return action;
}

} // namespace Zorvik::Audio::PluginHost
