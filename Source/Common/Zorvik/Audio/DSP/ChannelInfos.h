#pragma once

#include "Zorvik/DataModel/CObjectInfo.h"

namespace Zorvik::Audio::DSP {

// Marks a description as one input channel of a processor.
class IInputInfo : public virtual DataModel::IConstObjectInfo {};

// Marks a description as one output channel of a processor.
class IOutputInfo : public virtual DataModel::IConstObjectInfo {};

// A channel description, "In" or "Out" unless named; assignment copies texts and metadata.
template <class TInterface>
class TChannelInfo : public DataModel::CObjectInfo, public virtual TInterface {
public:
    explicit TChannelInfo(const char* name) : CObjectInfo(name) {}
    TChannelInfo(const TChannelInfo& other) : CObjectInfo(other) {}
    TChannelInfo& operator=(const TChannelInfo& other)
    {
        if (this != &other)
            CopyFrom(static_cast<const DataModel::IConstObjectInfo&>(other));
        return *this;
    }
};

class CInputInfo : public TChannelInfo<IInputInfo> {
public:
    explicit CInputInfo(const char* name = "In") : TChannelInfo(name) {}
};

class COutputInfo : public TChannelInfo<IOutputInfo> {
public:
    explicit COutputInfo(const char* name = "Out") : TChannelInfo(name) {}
};

} // namespace Zorvik::Audio::DSP
