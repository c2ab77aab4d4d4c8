#pragma once

#include "Zorvik/DataModel/CObjectInfo.h"

namespace Zorvik::Audio::DSP {

// A named group of consecutive channels on one side of an I/O configuration.
class IBusInfo : public virtual DataModel::IConstObjectInfo {
public:
    // Index of the first channel among the channels of the same side.
    virtual int GetFirstChannel() const = 0;
    virtual int GetChannelCount() const = 0;
};

class CBusInfo : public DataModel::CObjectInfo, public virtual IBusInfo {
public:
    explicit CBusInfo(int channelCount = 0, const char* name = nullptr, int firstChannel = 0)
        : CObjectInfo(name), m_firstChannel(firstChannel), m_channelCount(channelCount)
    {
    }
    CBusInfo(const CBusInfo& other) = default;
    CBusInfo& operator=(const CBusInfo& other)
    {
        if (this != &other)
            Assign(static_cast<const IBusInfo&>(other));
        return *this;
    }

    int GetFirstChannel() const override { return m_firstChannel; }
    int GetChannelCount() const override { return m_channelCount; }
    void SetFirstChannel(int firstChannel) { m_firstChannel = firstChannel; }
    void SetChannelCount(int channelCount) { m_channelCount = channelCount; }

    using CObjectInfo::Assign;
    // Texts and metadata (notified), then both numbers.
    virtual CBusInfo& Assign(const IBusInfo& other)
    {
        CopyFrom(static_cast<const DataModel::IConstObjectInfo&>(other));
        m_firstChannel = other.GetFirstChannel();
        m_channelCount = other.GetChannelCount();
        return *this;
    }

private:
    int m_firstChannel;
    int m_channelCount;
};

} // namespace Zorvik::Audio::DSP
