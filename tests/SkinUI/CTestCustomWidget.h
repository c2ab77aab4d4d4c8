/*
 * Provides a custom widget and its factory for tests that need to see how a skin treats such
 * widgets. The factory passes its settings and a shared record to each widget it makes. The widget
 * then writes its creation, connection, sizing and destruction into that record, so a test can
 * still read them when the widget is gone. The settings decide the preferred size, which
 * interfaces are offered and whether connecting succeeds.
 */
#pragma once

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/SkinEngine/UI/IAppGuiConnect.h"
#include "Zorvik/SkinEngine/UI/ICustomWidget.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetFactory.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetGraphics.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetMouseHandler.h"

#include "Platform/Gdi/Gdi.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// What the test custom widgets of one factory did; it outlives them.
struct CCustomWidgetRecord {
    int created = 0;
    int destroyed = 0;
    int connects = 0;
    int disconnects = 0;
    // Whether a log was set while each Connect ran, and what each found.
    std::vector<bool> connectedWithLog;
    // This list, like the log, current widget and notifier lists, gets one entry per Connect, so
    // equal indexes describe the same call.
    std::vector<bool> foundObjects;
    // The native widget "zorvikUI.current_widget" offered during each Connect (null: none).
    std::vector<Zorvik::GUI::IWidget*> currentWidgets;
    std::vector<Zorvik::AppEngine::IAppGuiNotifier*> notifiers;
    // One entry is added per SetWidth or SetHeight call, repeated values included, so the lists
    // show the full sequence of sizes.
    std::vector<int> widths, heights;
    int leftDowns = 0;
};

// A widget of one colour over its whole size that looks up the ids of its "objects" attribute
// (';'-separated) when it connects. Preferred size, mouse handling and the Connect answer are the
// factory's settings.
class CTestCustomWidget : public Zorvik::AppEngine::ICustomWidget,
                          public Zorvik::AppEngine::ICustomWidgetGraphics,
                          public Zorvik::AppEngine::ICustomWidgetMouseHandler {
public:
    struct CSettings {
        int width = 20;
        int height = 10;
        bool graphics = true;
        bool mouse = true;
        bool connects = true;
        Platform::COLORREF color = 0x0000FF; // red, as 0x00BBGGRR
    };

    CTestCustomWidget(CCustomWidgetRecord& record, const CSettings& settings, std::string objects)
        : m_record(record), m_settings(settings), m_objects(std::move(objects))
    {
        ++m_record.created;
    }
    // The destructor still writes to the record, so the record must outlive the widget.
    ~CTestCustomWidget() override { ++m_record.destroyed; }

    // The former log is returned so that a caller can put it back after setting one for a while.
    Zorvik::Core::IMessageLog* SetMessageLog(Zorvik::Core::IMessageLog* log) override
    {
        Zorvik::Core::IMessageLog* previous = m_log;
        m_log = log;
        return previous;
    }
    bool Connect(Zorvik::AppEngine::IAppGuiConnect& connection) override
    {
        ++m_record.connects;
        m_record.connectedWithLog.push_back(m_log != nullptr);
        std::string::size_type start = 0;
        // An empty list counts as not found, so true means that at least one id was looked up and
        // none was missing.
        bool found = !m_objects.empty();
        while (start < m_objects.size()) {
            // The last id has no ';' after it; min then turns npos into the string's length. For
            // "a;b" the first round takes "a" and moves to 2, the second takes "b" and moves to 4,
            // which ends the loop.
            const std::string::size_type end = std::min(m_objects.find(';', start), m_objects.size());
            // The lookup stands before "&& found", so the remaining ids are still asked for after
            // one is missing.
            found = connection.GetObject(m_objects.substr(start, end - start).c_str()) != nullptr && found;
            start = end + 1;
        }
        m_record.foundObjects.push_back(found);
        Zorvik::Runtime::IDynamicObject* current = connection.GetObject("zorvikUI.current_widget");
        m_record.currentWidgets.push_back(
            current != nullptr ? static_cast<Zorvik::GUI::IWidget*>(current->GetInterface(Zorvik::GUI::IWidget::InterfaceGUID))
                               : nullptr);
        m_record.notifiers.push_back(connection.GetGuiNotifier());
        // The answer comes from the settings alone; missing objects are recorded but do not make
        // the connection fail.
        return m_settings.connects;
    }
    void Disconnect() override { ++m_record.disconnects; }
    ICustomWidgetGraphics* GetGraphics() override { return m_settings.graphics ? this : nullptr; }
    Zorvik::AppEngine::ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return nullptr; }
    ICustomWidgetMouseHandler* GetMouseHandler() override { return m_settings.mouse ? this : nullptr; }

    // This is the preferred width from the settings, not the one given through SetWidth, which
    // only Draw and HitTest use.
    int GetWidth() override { return m_settings.width; }
    int GetHeight() override { return m_settings.height; }
    void SetWidth(int width) override
    {
        m_width = width;
        m_record.widths.push_back(width);
    }
    void SetHeight(int height) override
    {
        m_height = height;
        m_record.heights.push_back(height);
    }
    // Both sizes start at 0, so nothing is painted until width and height have been set.
    void Draw(Platform::HDC dc) override
    {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                Platform::SetPixel(dc, x, y, m_settings.color);
    }
    bool IsTransparent() override { return false; }
    // The right and bottom edges lie outside: at 20 by 10, the point (19, 9) hits and (20, 9) does
    // not.
    bool HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // The count is at least 1 after the increment, so the press is counted and answered with true
    // in one step.
    bool OnLeftButtonDown(const Zorvik::GUI::IMouseEvent&) override { return ++m_record.leftDowns > 0; }
    bool OnLeftButtonUp(const Zorvik::GUI::IMouseEvent&) override { return true; }
    bool OnLeftClick(const Zorvik::GUI::IMouseEvent&) override { return true; }
    bool OnLeftDoubleClick(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnRightButtonDown(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnRightButtonUp(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnRightClick(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnRightDoubleClick(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnMouseEnter(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnMouseMove(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnMouseHover(const Zorvik::GUI::IMouseEvent&) override { return false; }
    bool OnMouseLeave(const Zorvik::GUI::IEvent&) override { return false; }
    bool OnMouseDrag(const Zorvik::GUI::IMouseEvent&) override { return true; }
    bool OnMouseWheel(const Zorvik::GUI::IMouseWheelEvent&) override { return false; }

private:
    CCustomWidgetRecord& m_record;
    CSettings m_settings;
    std::string m_objects;
    Zorvik::Core::IMessageLog* m_log = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// Makes test widgets with its settings; none when "refuse" is "true".
class CTestCustomWidgetFactory : public Zorvik::AppEngine::ICustomWidgetFactory {
public:
    // The settings are copied but the record is kept by reference, so it must outlive the factory
    // as well as its widgets.
    CTestCustomWidgetFactory(CCustomWidgetRecord& record, const CTestCustomWidget::CSettings& settings = {})
        : m_record(record), m_settings(settings)
    {
    }

    Zorvik::AppEngine::ICustomWidget* CreateWidget(const Zorvik::Containers::IConstNamedAttributes& attributes) const override
    {
        const char* refuse = attributes.GetAttribute("refuse");
        // Only the exact word "true" refuses; the null result lets a test see how a failed
        // creation is handled.
        if (refuse != nullptr && std::string(refuse) == "true")
            return nullptr;
        const char* objects = attributes.GetAttribute("objects");
        // A missing attribute becomes an empty string, because a std::string must not be built
        // from a null pointer.
        return new CTestCustomWidget(m_record, m_settings, objects != nullptr ? objects : "");
    }

private:
    CCustomWidgetRecord& m_record;
    CTestCustomWidget::CSettings m_settings;
};
