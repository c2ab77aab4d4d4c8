#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"
#include "Zorvik/SkinEngine/ConnectLookup.h"

#include <cstdlib>
#include <cstring>

namespace Zorvik::AppEngine {

// What the connect commands share: a reference by id from a target object T to an object of
// interface I, resolved only when the command runs, so that the referenced object may be
// declared after the element that names it. The dictionary and the target are not owned; the
// id is a private copy. A failed lookup points at the element that made the command.
template <class T, class I>
class TBaseConnectCommand : public virtual Core::TIReturnCommand<bool> {
public:
    TBaseConnectCommand(const IConstAppObjectsDictionary* dictionary, T* target, const char* id)
        : m_dictionary(dictionary), m_target(target), m_id(id != nullptr ? strdup(id) : nullptr)
    {
    }
    TBaseConnectCommand(const TBaseConnectCommand&) = delete;
    TBaseConnectCommand& operator=(const TBaseConnectCommand&) = delete;
    ~TBaseConnectCommand() override { free(m_id); }

    const char* GetId() const { return m_id; }
    // The element's attribute that gave the id, which a failed lookup then names with the id
    // ("param_id=\"gian\": Unknown identifier ..."); an element without the attribute told so
    // itself, and its lookup tells nothing more.
    void SetAttributeName(const char* name) { m_attribute = name; }

protected:
    // The object of the id, null (reported) when there is none of that kind.
    I* Resolve() const
    {
        if (m_dictionary == nullptr || m_target == nullptr)
            return nullptr;
        const CoreUtilities::CMessageLocation location(m_location.GetString());
        if (m_attribute.GetLength() == 0)
            return FindConnectTarget<I>(*m_dictionary, m_id != nullptr ? m_id : "");
        if (m_id == nullptr)
            return nullptr;
        I* object = FindConnectTarget<I>(*m_dictionary, m_id, false);
        if (object == nullptr && m_dictionary->GetMessageLog() != nullptr)
            LogUnknownAttributeObject(*m_dictionary->GetMessageLog(), m_attribute.GetString(), m_id,
                                      m_dictionary->GetObject(m_id) != nullptr);
        return object;
    }

    T* GetTarget() const { return m_target; }

private:
    const IConstAppObjectsDictionary* m_dictionary;
    T* m_target;
    char* m_id;
    Core::CCharString m_attribute;
    Core::CCharString m_location{CoreUtilities::CMessageLocation::GetCurrent()};
};

} // namespace Zorvik::AppEngine
