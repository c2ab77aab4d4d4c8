#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"

#include <vector>

namespace Zorvik::GUI {
class IWidgetBase;
}

namespace Zorvik::AppEngine {

class CModelDragSourceCapture;
class CModelDropTargetCapture;
class CSkinUIElementsHandler;

// The settings of a drag source or a drop target, each a ";"-separated list whose entries go
// by position with the ids.
struct CDragDropSettings {
    Core::CCharString ids;
    Core::CCharString applicativeTypes;
    // One text for every entry.
    Core::CCharString context;
    // Drop targets only.
    Core::CCharString fileTypes;
    Core::CCharString fileNameStringIds;
    Core::CCharString filePathStringIds;
    Core::CCharString rootPaths;
};

// The entries of a ";"-separated list, empty ones included; an empty text has none.
std::vector<Core::CCharString> SplitSettingList(const Core::CCharString& text);

// Gives the drag source a data provider per model object, once the model is linked: each
// object that can be written is offered under its own format, and reset to its default after
// a drag that moved it. A failing id does not stop the others.
class CDragSourcesConnect : public Core::TIReturnCommand<bool> {
public:
    CDragSourcesConnect(const CDragDropSettings& settings, CModelDragSourceCapture& capture,
                        CSkinUIElementsHandler& handler, GUI::IWidgetBase& widget)
        : m_settings(settings), m_capture(capture), m_handler(handler), m_widget(widget)
    {
    }

    bool Execute() override;

private:
    CDragDropSettings m_settings;
    CModelDragSourceCapture& m_capture;
    CSkinUIElementsHandler& m_handler;
    GUI::IWidgetBase& m_widget;
};

// Gives the drop target a data receiver per model object (copy and move) and, where the object
// has file types, a file receiver (copy), once the model is linked.
class CDropTargetsConnect : public Core::TIReturnCommand<bool> {
public:
    CDropTargetsConnect(const CDragDropSettings& settings, CModelDropTargetCapture& capture,
                        CSkinUIElementsHandler& handler, GUI::IWidgetBase& widget)
        : m_settings(settings), m_capture(capture), m_handler(handler), m_widget(widget)
    {
    }

    bool Execute() override;

private:
    CDragDropSettings m_settings;
    CModelDropTargetCapture& m_capture;
    CSkinUIElementsHandler& m_handler;
    GUI::IWidgetBase& m_widget;
};

} // namespace Zorvik::AppEngine
