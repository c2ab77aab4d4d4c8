/*
 * Checks the two events of CMIDICCMessage: one reports each reception, the other only a real
 * change of a field. The tests count both, first through the single setters and then through
 * CopyFrom, which bundles its changes into one notification and can be forced to report an equal
 * message.
 */
#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

namespace {

using Zorvik::Audio::Plugin::CMIDICCMessage;

// Counts both events of one message for as long as it lives. It keeps a reference and unregisters
// in its destructor, so it must be declared after the message and destroyed before it.
struct CMessageListeners {
    explicit CMessageListeners(CMIDICCMessage& message) : m_message(message)
    {
        message.GetChangedEvent()->AddListener(&changed);
        message.GetReceivedEvent()->AddListener(&received);
    }
    ~CMessageListeners()
    {
        m_message.GetChangedEvent()->RemoveListener(&changed);
        m_message.GetReceivedEvent()->RemoveListener(&received);
    }

    CNotificationCounter changed;
    CNotificationCounter received;

private:
    CMIDICCMessage& m_message;
};

TEST(CMIDICCMessage, SetsNotifyAChangeOnlyWhenAFieldChanges)
{
    CMIDICCMessage message;
    EXPECT_EQ(message.GetChannel(), 0);
    EXPECT_EQ(message.GetNumber(), 0);
    EXPECT_EQ(message.GetValue(), 0);

    CMessageListeners listeners(message);
    // The value is already 0, so this counts as received but not as changed. The three sets below
    // change a field each, which gives 3 changes and 1 + 3 = 4 receptions.
    message.SetValue(0);
    EXPECT_EQ(listeners.changed.count, 0);
    EXPECT_EQ(listeners.received.count, 1);
    message.SetChannel(2);
    message.SetNumber(7);
    message.SetValue(64);
    EXPECT_EQ(listeners.changed.count, 3);
    EXPECT_EQ(listeners.received.count, 4);
    EXPECT_EQ(message.GetChannel(), 2);
    EXPECT_EQ(message.GetNumber(), 7);
    EXPECT_EQ(message.GetValue(), 64);
}

TEST(CMIDICCMessage, CopyFromNotifiesOneChangeOrOnlyTheReception)
{
    CMIDICCMessage source;
    source.SetChannel(1);
    source.SetNumber(2);
    source.SetValue(3);
    CMIDICCMessage target;
    // Only the target is listened to, so the source's own setters add nothing to the counts.
    CMessageListeners listeners(target);

    target.CopyFrom(source, false);
    EXPECT_EQ(listeners.changed.count, 1) << "three fields changed, one notification";
    EXPECT_EQ(listeners.received.count, 1);
    EXPECT_EQ(target.GetChannel(), 1);
    EXPECT_EQ(target.GetNumber(), 2);
    EXPECT_EQ(target.GetValue(), 3);

    target.CopyFrom(source, false);
    EXPECT_EQ(listeners.changed.count, 1) << "an equal message without force";
    EXPECT_EQ(listeners.received.count, 2);
    target.CopyFrom(source, true);
    EXPECT_EQ(listeners.changed.count, 2) << "force notifies an equal message";
    EXPECT_EQ(listeners.received.count, 3);
}

} // namespace
