#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TOwnership.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

class CSkinUIElementsHandler;
class ICustomWidgetFactory;

// The skin element of one custom widget factory, in both passes. The pre-parse makes a widget
// only to connect it to a model that records the ids it asks for, so that the main pass keeps
// those objects; the main pass makes the element's widget, places it as every widget element
// places its widget, and connects it once the model is linked.
class CCustomWidgetParser {
public:
    // The factory is deleted with the parser when owned.
    CCustomWidgetParser(CSkinUIElementsHandler& handler, const char* elementName, const ICustomWidgetFactory* factory,
                        bool owned);
    // In the source, where the factory's class is complete, so that deleting it runs its destructor.
    ~CCustomWidgetParser();
    CCustomWidgetParser(const CCustomWidgetParser&) = delete;
    CCustomWidgetParser& operator=(const CCustomWidgetParser&) = delete;

    const char* GetElementName() const { return m_elementName.GetString(); }
    const ICustomWidgetFactory* GetFactory() const { return m_factory.Get(); }
    // Registers the element's commands, replacing any earlier element of that name.
    void RegisterPreParseCommand();
    void RegisterCommands();

    // False, with an error naming the element, when the factory makes no widget.
    bool PreParseElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseElement(const Containers::IConstNamedAttributes& attributes);

private:
    void LogNotCreated() const;

    Core::TOwnership<const ICustomWidgetFactory> m_factory;
    CSkinUIElementsHandler& m_handler;
    Core::CCharString m_elementName;
};

} // namespace Zorvik::AppEngine
