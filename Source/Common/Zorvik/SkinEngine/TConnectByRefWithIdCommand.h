#pragma once

#include "Zorvik/SkinEngine/TBaseConnectCommand.h"

namespace Zorvik::AppEngine {

// Connects the target to the object of the id through a member that also takes a name: the
// command's own name when it has one, else the id (a formula's input name, a group's alias).
// R is the member's result, which is ignored. True when the id resolved.
template <class T, class I, class R = void>
class TConnectByRefWithIdCommand : public TBaseConnectCommand<T, I> {
public:
    using Member = R (T::*)(const char*, I&);

    TConnectByRefWithIdCommand(const IConstAppObjectsDictionary* dictionary, T* target, Member member, const char* id,
                               const char* name = nullptr)
        : TBaseConnectCommand<T, I>(dictionary, target, id), m_member(member),
          m_name(name != nullptr ? strdup(name) : nullptr)
    {
    }
    ~TConnectByRefWithIdCommand() override { free(m_name); }

    bool Execute() override
    {
        I* object = this->Resolve();
        if (object == nullptr || m_member == nullptr)
            return false;
        (this->GetTarget()->*m_member)(m_name != nullptr ? m_name : this->GetId(), *object);
        return true;
    }

private:
    Member m_member;
    char* m_name;
};

} // namespace Zorvik::AppEngine
