#pragma once

#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"

namespace Zorvik::AppEngine {

// A dynamic-object dictionary that reports a duplicate id to the skin author instead of
// dropping the object in silence. The log is not owned and may be null.
class CAppObjectsDictionary : public virtual IAppObjectsDictionary {
public:
    explicit CAppObjectsDictionary(Core::IMessageLog* log) : m_log(log) {}
    CAppObjectsDictionary(const CAppObjectsDictionary&) = delete;
    CAppObjectsDictionary& operator=(const CAppObjectsDictionary&) = delete;
    ~CAppObjectsDictionary() override = default;

    Runtime::IDynamicObject* GetObject(const char* name) const override { return m_objects.GetObject(name); }
    using IConstAppObjectsDictionary::GetObject;
    Containers::IIterator<Runtime::IDynamicObject>* BuildIterator() override { return m_objects.BuildIterator(); }
    Containers::IConstIterator<Runtime::IDynamicObject>* BuildConstIterator() const override
    {
        return m_objects.BuildConstIterator();
    }
    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override
    {
        return m_objects.BuildNamesIterator();
    }
    EntryEvent* GetObjectAddedEvent() override { return m_objects.GetObjectAddedEvent(); }
    EntryEvent* GetObjectRemovedEvent() override { return m_objects.GetObjectRemovedEvent(); }

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() const override { return m_log; }

    void RemoveAllObjects() override { m_objects.RemoveAllObjects(); }
    // A taken id is reported; the offered object is destroyed when it came owned.
    bool AddObject(const char* name, Runtime::IDynamicObject* object, bool owned) override;
    void RemoveObject(const char* name) override { m_objects.RemoveObject(name); }

private:
    Runtime::CDynamicObjectsDictionary m_objects;
    Core::IMessageLog* m_log;
};

} // namespace Zorvik::AppEngine
