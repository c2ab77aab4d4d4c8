/*
 * Extends the GUI action fixture for actions that copy, paste or store a whole model object. The
 * parameter "gain" enters the model through the object builder, and its changes go to the same
 * event log as those of "alive", so a test can see "alive" change around a write of "gain". The
 * helpers write and read files and compose parameter documents.
 */
#pragma once

#include "SkinUI/GUIActions/CGUIActionFixture.h"

#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/Runtime/CDynamicObject.h"

#include "DataModel/ItemsMetadata.h"

#include <fstream>
#include <sstream>
#include <string>

// The GUI action fixture with a parameter "gain" in [0, 1] (0.5) that carries metadata, and the
// model's "alive" parameter at 1; files are written and read below the home folder.
class CObjectActionFixture : public CGUIActionFixture {
protected:
    // The copy and paste tests append this to the clipboard format name of a parameter.
    static constexpr const char* paramType = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";

    CObjectActionFixture()
    {
        gain->GetWritableInfo().SetMax(1.0);
        gain->SetValue(0.5);
        // The parameter is given the address of a member, so the metadata has to live as long as
        // it is in use.
        gain->GetWritableInfo().AttachMetadata(&gainMetadata, 0);
        Zorvik::DataModel::CModelObjectBuilder builder;
        model.GetObjects()->AddObject(
            "gain", builder.BuildObject(static_cast<Zorvik::DataModel::Objects::ICaptureParam*>(gain), 1, 0), true);
        alive->GetWritableInfo().SetMax(1.0);
        alive->SetValue(1.0);
        model.AddCaptureParam("alive", alive, nullptr, true);
        // Connected after the starting values are set, so these leave no events behind.
        events.Listen(gain->GetValueChangedEvent(), "gain");
        events.Listen(alive->GetValueChangedEvent(), "alive");
    }

    Zorvik::Runtime::IDynamicObject& GainObject() { return *model.GetObjects()->GetObject("gain"); }
    std::string Write(const std::string& relative, const std::string& text) const
    {
        // The parent folder is made first, since an output stream creates no folders. The
        // temporary stream closes at the end of its statement, so the file is complete when its
        // path is returned.
        const std::string file = Home(relative);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static std::string Read(const std::string& file)
    {
        // A missing file gives an empty text, just like an empty one.
        std::ostringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }
    // A parameter document with the value and, when given, the two types.
    static std::string Document(const char* root, const char* applicativeType, const char* dataType, const char* value)
    {
        // The texts go in unescaped, so a value must not contain quotes or ampersands. A null type
        // leaves its attribute out, while an empty one writes it with an empty value.
        std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root;
        if (applicativeType != nullptr)
            text += std::string(" applicative_type=\"") + applicativeType + "\"";
        if (dataType != nullptr)
            text += std::string(" data_type=\"") + dataType + "\"";
        return text + " content=\"" + value + "\"/>\n";
    }

    ZorvikTest::CItemsMetadata gainMetadata;
    Zorvik::DataModel::Objects::CCaptureParam* gain = new Zorvik::DataModel::Objects::CCaptureParam;
    Zorvik::DataModel::Objects::CCaptureParam* alive = new Zorvik::DataModel::Objects::CCaptureParam;
};
