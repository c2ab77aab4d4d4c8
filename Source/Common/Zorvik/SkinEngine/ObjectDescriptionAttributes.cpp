/*
 * Fills the descriptions of model objects from skin attributes: name, comment, metadata, type,
 * range, default, unit, text format and enumeration names. ParseParamDescription is the main path:
 * it sets the range, lets ParseObjectInfoAttributes and ParseValueToTextAttributes do their
 * shares, and returns a formatter and an enumeration builder allocated on the way.
 * PublishParamDescription then takes those parts, hands the builder to the model and publishes the
 * texts the skin uses. It has to follow the parsing, once for each set of parts. Problems go to
 * the message log, and parsing carries on after them.
 */
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/IObjectInfo.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettings.h"
#include "Zorvik/SkinEngine/ParamAttributeParsers.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <algorithm>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::Objects::CMTSharedMetadata;
using DataModel::Objects::CParamTextEnumValueBuilderString;
using DataModel::Objects::CParamValueToText;

// A null prefix counts as empty, so the plain attribute name is looked up; name itself must not be
// null.
std::string Prefixed(const char* prefix, const char* name) { return std::string(prefix != nullptr ? prefix : "") + name; }

void Log(Core::IMessageLog* log, int severity, const std::string& text)
{
    // Callers may pass no log; the message is then dropped.
    if (log != nullptr)
        log->LogMessage(severity, text.c_str(), 0);
}

// "*.*" loads any file, "*.wav" wav files; anything else names its type as written.
std::string FileTypeKey(const std::string& entry)
{
    if (entry == "*.*")
        return "ANY";
    // Only a leading "*." is cut off: "*.wav" gives "wav", and "wav" stays as it is.
    return entry.rfind("*.", 0) == 0 ? entry.substr(2) : entry;
}

bool AddFileLoaders(CMTSharedMetadata& metadata, const char* types, const IConstNamedAttributes& attributes,
                    const char* prefix, Core::IMessageLog* log, bool& used)
{
    bool result = true;
    const Core::CCharString source(types);
    Core::CCharStringTokenizer entries(source, ';');
    for (entries.First(); !entries.IsAtEnd(); entries.Next()) {
        // "*.wav;*.*" asks for the attributes "wav_file_loader" and "ANY_file_loader", each with
        // the prefix in front.
        const std::string name = Prefixed(prefix, (FileTypeKey(entries.GetString()) + "_file_loader").c_str());
        const char* loaderClass = attributes.GetAttribute(name.c_str());
        // An empty class name is treated like a missing attribute. The loop goes on, so each bad
        // entry gets its own message and the valid ones are still added.
        if (loaderClass == nullptr || *loaderClass == '\0') {
            Log(log, Core::kMessageError, "missing " + name + " attribute");
            result = false;
        } else if (Runtime::IsObjectRegistered(loaderClass, DataModel::Objects::IDynamicPropertyValueLoader::InterfaceGUID)) {
            // The class is checked against the loader interface first, so only a registered loader
            // type gets into the metadata. The key is the full attribute name, prefix included.
            metadata.AddFileLoaderFactory(name.c_str(), loaderClass);
            used = true;
        } else {
            Log(log, Core::kMessageError, std::string(loaderClass) + ": invalid file loader type");
            result = false;
        }
    }
    return result;
}

// A placeholder the formatter does not fill is drawn as written: a guessed name would pass
// unseen, as a misspelt attribute would without its warning.
void WarnOfUnfilledPlaceholders(const CParamValueToText& formatter, const char* textTemplate, const char* elementName,
                                Core::IMessageLog* log)
{
    const Core::CCharString unfilled = formatter.ListUnfilledPlaceholders();
    if (unfilled.GetLength() == 0)
        return;
    std::string filled;
    // The formatter is asked about each name, so the message lists just the placeholders that it
    // fills.
    for (const char* placeholder :
         {"{value}", "{text_value}", "{unit}", "{name}", "{min}", "{max}", "{default}", "{comment}"})
        if (formatter.FillsPlaceholder(placeholder))
            filled += (filled.empty() ? "" : ", ") + std::string(placeholder);
    // The unfilled names are joined by ", ", so finding that separator means there are at least
    // two.
    const bool several = unfilled.Find(", ") >= 0;
    Log(log, Core::kMessageWarning,
        std::string(elementName != nullptr ? elementName : "") + ": content=\"" + textTemplate + "\": " +
            (several ? "unknown placeholders " : "unknown placeholder ") + unfilled.GetString() +
            " (drawn as written); the placeholders are " + filled);
}

} // namespace

bool ParseObjectInfoAttributes(DataModel::IObjectInfo& info, const IConstNamedAttributes& attributes, const char* prefix,
                               Core::IMessageLog* log)
{
    info.SetName(attributes.GetAttribute(Prefixed(prefix, "name").c_str()));
    info.SetComment(attributes.GetAttribute(Prefixed(prefix, "comment").c_str()));
    CMTSharedMetadata metadata;
    bool used = false;
    if (const char* locked = attributes.GetAttribute(Prefixed(prefix, "locked").c_str())) {
        // "always" locks for good: the read-only item comes first, and the first item of a name stays.
        if (std::string(locked) == "always")
            metadata.AddLockedItem();
        metadata.SetLockedItem(std::string(locked) == "true");
        // Any written value counts, so locked="false" still produces a metadata item, one that
        // says unlocked.
        used = true;
    }
    if (const char* contexts = attributes.GetAttribute(Prefixed(prefix, "lock_context").c_str())) {
        metadata.AddLockContextItem(contexts);
        used = true;
    }
    if (const char* contexts = attributes.GetAttribute(Prefixed(prefix, "persistence_context").c_str())) {
        metadata.AddPersistenceContextItem(contexts);
        used = true;
    }
    bool result = true;
    const char* types = attributes.GetAttribute(Prefixed(prefix, "load_file_types").c_str());
    // A missing or empty list is no error. Otherwise the result turns false if any entry lacks a
    // valid loader.
    if (types != nullptr && *types != '\0')
        result = AddFileLoaders(metadata, types, attributes, prefix, log, used);
    // Without any of these attributes SetMetadata is not called, and the description keeps the
    // metadata it has. Items that were added are still set when a loader entry failed.
    if (used)
        info.SetMetadata(&metadata);
    return result;
}

bool ParseValueToTextAttributes(CParamValueToText& formatter, const IConstNamedAttributes& attributes,
                                const char* elementName, Core::IMessageLog* log)
{
    if (const char* format = attributes.GetAttribute("value_format")) {
        // A text that is not a number format is reported and never reaches the formatter, which
        // keeps its present format.
        if (CParamValueToText::IsNumberFormatText(format))
            formatter.SetValueFormat(format);
        else
            Log(log, Core::kMessageWarning,
                std::string(elementName != nullptr ? elementName : "") + ", '" + format + "' : Invalid value format. Using default.");
    }
    if (const char* textTemplate = attributes.GetAttribute("content")) {
        formatter.SetTextTemplate(textTemplate);
        WarnOfUnfilledPlaceholders(formatter, textTemplate, elementName, log);
    }
    // These four are set on every call, so a missing attribute puts the option back to off, or the
    // digits to -1, whatever the formatter held before.
    formatter.SetUseUnitPrefixes(IsAttributeEqual(attributes, "value_suffix", "true"));
    formatter.SetDropTrailingZeros(IsAttributeEqual(attributes, "drop_trailing_zeros", "true"));
    formatter.SetSignificantDigits(ReadIntAttribute(attributes, "significant_digits", -1));
    formatter.SetAddSpaceAfterValue(IsAttributeEqual(attributes, "add_space_after_value", "true"));
    // Bad input only causes warnings here, so the answer is always true.
    return true;
}

CParamDescriptionParts ParseParamDescription(DataModel::Objects::IParamInfo& description,
                                             const IConstNamedAttributes& attributes, const char* prefix,
                                             const char* elementName, Core::IMessageLog* log)
{
    const std::string typeName = Prefixed(prefix, "type");
    description.SetType(static_cast<int>(ParseParamType(attributes, typeName.c_str())));
    // Type 0 starts from the range 0 to 1, and the attributes read below can still change it.
    if (description.GetType() == 0) {
        description.SetMin(0);
        description.SetMax(1);
    }
    const std::string maxName = Prefixed(prefix, "max");
    // Remembered now because the description's maximum is set either way; only a maximum that was
    // written can contradict the enumeration list.
    const bool hasMax = attributes.GetAttribute(maxName.c_str()) != nullptr;
    // In this order: each setter keeps the range and the default consistent with what came before.
    description.SetMax(ReadDoubleAttribute(attributes, maxName.c_str(), description.GetMax()));
    // The present value is the fallback, so a missing attribute leaves the limit as it is.
    description.SetMin(ReadDoubleAttribute(attributes, Prefixed(prefix, "min").c_str(), description.GetMin()));
    description.SetDefaultValue(
        ReadDoubleAttribute(attributes, Prefixed(prefix, "default").c_str(), description.GetDefaultValue()));
    const char* unit = attributes.GetAttribute(Prefixed(prefix, "unit").c_str());
    description.SetUnit(unit != nullptr ? unit : "");

    CParamDescriptionParts parts;
    parts.result = ParseObjectInfoAttributes(description, attributes, prefix, log);
    // One decimal and the bare value apply until the attributes say otherwise: 2.54 is drawn as
    // 2.5.
    parts.formatter = new CParamValueToText("%.1f", false, "{value}");
    ParseValueToTextAttributes(*parts.formatter, attributes, elementName, log);
    // The builder receives pointers to the description and the formatter, so both have to exist
    // first and the description must outlive the builder's use of it.
    parts.enumValues = new CParamTextEnumValueBuilderString(&description, parts.formatter);
    parts.enumValues->SetCaseSensitive(IsAttributeEqual(attributes, "case_sensitive", "true"));

    const char* names = attributes.GetAttribute(Prefixed(prefix, "enum_values").c_str());
    // A list given for another type is ignored.
    if (names != nullptr && IsAttributeEqual(attributes, typeName.c_str(), "enumeration")) {
        const std::string text(names);
        // Counts separators, which is one less than the number of names: "off;low;high" gives 2.
        const double count = static_cast<double>(std::count(text.begin(), text.end(), ';'));
        if (hasMax && description.GetMax() - description.GetMin() != count)
            Log(log, Core::kMessageWarning,
                "the number of values in the enumeration list is different from specified min/max range");
        // The list wins over a written maximum. With min 0, "off;low;high" gives max 2, one step
        // for each name from 0 to 2; a written max of 3 is warned about and replaced. With min 1
        // the maximum becomes 3.
        description.SetMax(description.GetMin() + count);
        // The list serves both as the default text and as the current one.
        parts.enumValues->GetWritableInfo().SetDefaultValue(names);
        parts.enumValues->SetValue(names);
    }
    parts.enumValues->GetWritableInfo().SetName("Enum Values");
    return parts;
}

bool PublishParamDescription(CParamDescriptionParts& parts, const IConstNamedAttributes& attributes, const char* prefix,
                             ISkinModel& model, ISkinModelExposure& used)
{
    const char* id = attributes.GetAttribute("id");
    // The id "gain" and the prefix "x_" give "gain.x_", and from that "gain.x_enum_values".
    // Without an id the base stays empty and neither text is published.
    const std::string base = id != nullptr && *id != '\0' ? std::string(id) + "." + (prefix != nullptr ? prefix : "") : "";
    bool result = true;
    const std::string enumName = base + "enum_values";
    // The builder goes to the model in both branches, under a name if the skin uses it and
    // otherwise only to be disconnected and owned. Parts must therefore not be published twice.
    if (!base.empty() && used.HasName(enumName.c_str()))
        result = model.AddConnectedString(enumName.c_str(), parts.enumValues, &used, true);
    else
        model.AddDisconnectable(parts.enumValues, true);
    const std::string formatName = base + "value_format";
    if (!base.empty() && used.HasName(formatName.c_str())) {
        // Writing this string changes the formatter, and the names already built from the old
        // format are then out of date; the CValueFormatRebuild below renews them.
        CValueFormatSetting* setting = CreateValueFormatSetting(*parts.formatter, formatName.c_str());
        const bool published = model.AddString(formatName.c_str(), setting, &used, true);
        // Handed over after the setting whose event it listens to: the model disconnects it
        // before it frees what it owns. A refused setting is gone already.
        if (published)
            model.AddDisconnectable(new CValueFormatRebuild(*setting, *parts.enumValues), true);
        // Keeps an earlier refusal: the answer is true only if each text that was offered was
        // accepted.
        result = published && result;
    }
    return result;
}

} // namespace Zorvik::AppEngine
