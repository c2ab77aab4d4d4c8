#pragma once

#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <cstddef>

namespace Zorvik::AppEngine {

// What the end of a user-interface element closes.
enum class EElementEnd {
    kNone,      // no end command: the element opens nothing
    kNothing,   // an end that closes nothing and succeeds
    kWidget,    // its container, then its cell
    kCell,      // its cell
    kWindow,    // its open list (unless nested), then two container and cell levels
    kTable,     // its table, then its cell
    kTableRow,  // its text style only
    kSvg,       // draws the recorded picture, then closes what it opened
    k3DObject,  // its 3-D container
    k3DView,    // its 3-D container, then its container and its cell
    kPopupMenu, // the popup menu current before it
    kMenuItem,  // its item level
    kCollection, // hands the recorded content to the collection
    kForEach,    // hands the recorded content to the for-each collection
};

// Closes what an element of that kind opened, never below the depths its start found.
bool CloseElement(CSkinUIElementsHandler& handler, EElementEnd end);

// The start and end commands of one element: the start records the handler's stack depths and
// runs the start member of the object; the end closes down to those depths. An element without
// an end records nothing.
template <class T> class TElementStartCommand : public CSkinParser::IStartElementCommand {
public:
    using Method = bool (T::*)(const Containers::IConstNamedAttributes&);

    TElementStartCommand(CSkinUIElementsHandler& handler, T& object, Method start, bool bracketed)
        : m_handler(handler), m_object(object), m_start(start), m_bracketed(bracketed)
    {
    }

    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        if (m_bracketed)
            m_handler.BeginElement();
        return (m_object.*m_start)(attributes);
    }

private:
    CSkinUIElementsHandler& m_handler;
    T& m_object;
    Method m_start;
    bool m_bracketed;
};

class CElementEndCommand : public CSkinParser::IEndElementCommand {
public:
    CElementEndCommand(CSkinUIElementsHandler& handler, EElementEnd end) : m_handler(handler), m_end(end) {}
    bool Execute() override;

private:
    CSkinUIElementsHandler& m_handler;
    EElementEnd m_end;
};

// Registers both commands of the element (a name registered before is replaced).
template <class T>
void RegisterElementCommands(CSkinParser& parser, CSkinUIElementsHandler& handler, const char* name, T& object,
                             typename TElementStartCommand<T>::Method start, EElementEnd end)
{
    const bool bracketed = end != EElementEnd::kNone;
    parser.RegisterStartElementCommand(name, new TElementStartCommand<T>(handler, object, start, bracketed));
    if (bracketed)
        parser.RegisterEndElementCommand(name, new CElementEndCommand(handler, end));
}

// One row of a table of the handler's elements, registered in order.
struct CElementEntry {
    const char* name;
    bool (CSkinUIElementsHandler::*start)(const Containers::IConstNamedAttributes&);
    EElementEnd end;
};

template <std::size_t N>
void RegisterElementTable(CSkinUIElementsHandler& handler, const CElementEntry (&elements)[N])
{
    for (const CElementEntry& element : elements)
        RegisterElementCommands(handler.GetParser(), handler, element.name, handler, element.start, element.end);
}

} // namespace Zorvik::AppEngine
