#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/SkinEngine/ICustomActionFactory.h"

namespace Zorvik::AppEngine {

class IConstAppObjectsDictionary;
class ISkinModel;
class ISkinModelExposure;

// What the model factory gives an ACTION element of a custom type to build into.
struct CCustomActionTarget {
    // The model being filled: it receives the action and offers the thread invoker and timers.
    ISkinModel& model;
    // Where the link pass looks the action's ids up (a parent model's for a sub-model).
    const IConstAppObjectsDictionary& objects;
    // The ids the skin refers to.
    ISkinModelExposure& used;
    // The model factory's log; may be null.
    Core::IMessageLog* log;
};

// One custom action type of a model factory: its name and its factory, which the entry deletes
// with itself when owned.
class CCustomActionFactoryEntry {
public:
    CCustomActionFactoryEntry(const char* name, ICustomActionFactory* factory, bool owned);
    CCustomActionFactoryEntry(const CCustomActionFactoryEntry&) = delete;
    CCustomActionFactoryEntry& operator=(const CCustomActionFactoryEntry&) = delete;

    const char* GetName() const { return m_name.GetString(); }
    ICustomActionFactory* GetFactory() const { return m_factory.Get(); }

    // A new action owned by the caller, or null.
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const;
    // The pre-parse of an element of this type: the action is made, connected to a model that
    // only records the ids it asks for as used, and destroyed; it logs nothing meanwhile. False
    // when the factory makes no action.
    bool PreParseAction(const Containers::IConstNamedAttributes& attributes, ISkinModelExposure& used,
                        ISkinModel& model) const;
    // The ACTION element of this type: the action, wrapped, goes into the model under its "id"
    // with its enabled state and object info, unless nothing in the skin names it. False when
    // the factory makes no action (nothing logged) or the id is empty. linkCommand receives the
    // command, owned by the caller, that connects the action in the link pass; null when no
    // action was added.
    bool CreateModelAction(const Containers::IConstNamedAttributes& attributes, const CCustomActionTarget& target,
                           Core::TIReturnCommand<bool>*& linkCommand) const;

private:
    Core::CCharString m_name;
    Core::TOwnership<ICustomActionFactory> m_factory;
};

} // namespace Zorvik::AppEngine
