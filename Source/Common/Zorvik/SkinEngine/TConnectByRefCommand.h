#pragma once

#include "Zorvik/SkinEngine/TBaseConnectCommand.h"

namespace Zorvik::AppEngine {

// Connects the target to the object of the id through a member taking a reference to it. R is
// the member's result, which is ignored. True when the id resolved.
template <class T, class I, class R = void>
class TConnectByRefCommand : public TBaseConnectCommand<T, I> {
public:
    using Member = R (T::*)(I&);

    TConnectByRefCommand(const IConstAppObjectsDictionary* dictionary, T* target, Member member, const char* id)
        : TBaseConnectCommand<T, I>(dictionary, target, id), m_member(member)
    {
    }

    bool Execute() override
    {
        I* object = this->Resolve();
        if (object == nullptr || m_member == nullptr)
            return false;
        (this->GetTarget()->*m_member)(*object);
        return true;
    }

private:
    Member m_member;
};

} // namespace Zorvik::AppEngine
