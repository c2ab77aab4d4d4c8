/*
 * Drives a VST2 effect from both sides: requests go in through the C record's function pointers as
 * a host would send them, and calls going out land in a logging host callback. The test effect and
 * editor count calls or keep their arguments, and report their destruction through flags that
 * outlive them. The log is reached through a global pointer that each logging test sets to its own
 * local and clears before it returns.
 */
#include "Platform/Vst2/AEffEditor.h"
#include "Platform/Vst2/AudioEffectX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;

// The two lists grow together, so values[i] belongs to opcodes[i].
struct Vst2HostLog {
    std::vector<int> opcodes;
    std::vector<Vst2::VstIntPtr> values;
};
// While this is null the host still answers but records nothing.
Vst2HostLog* g_vst2HostLog = nullptr;

// Only the version request gets a real answer; the 0 for everything else is why getTimeInfo() is
// expected to give null.
Vst2::VstIntPtr Vst2LoggingHost(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr value, void*, float)
{
    if (g_vst2HostLog != nullptr) {
        g_vst2HostLog->opcodes.push_back(opcode);
        g_vst2HostLog->values.push_back(value);
    }
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}

// The result of open() is chosen by the test, so a refusal can be followed through the dispatcher.
// The flag lies outside the object because it is read after the editor is deleted.
class CVst2TestEditor : public Platform::AEffEditor {
public:
    CVst2TestEditor(Platform::AudioEffect* effect, bool opens, bool* destroyed)
        : AEffEditor(effect), m_opens(opens), m_destroyed(destroyed) {}
    ~CVst2TestEditor() override { *m_destroyed = true; }
    bool open(void* parent) override
    {
        AEffEditor::open(parent);
        return m_opens;
    }
    bool getRect(Vst2::ERect** rect) override
    {
        *rect = &m_rect;
        return true;
    }
    // The order is top, left, bottom, right, so this is 400 wide and 300 high.
    Vst2::ERect m_rect{0, 0, 300, 400};

private:
    bool m_opens;
    bool* m_destroyed;
};

class CVst2TestEffect : public Platform::AudioEffectX {
public:
    explicit CVst2TestEffect(bool* destroyed) : AudioEffectX(Vst2LoggingHost, 1, 3), m_destroyed(destroyed) {}
    ~CVst2TestEffect() override { *m_destroyed = true; }
    // The channel pointers are not touched, which lets the test pass null for both.
    void processReplacing(float**, float**, Vst2::VstInt32 frames) override { processed += frames; }
    void suspend() override { ++suspends; }
    void resume() override
    {
        ++resumes;
        AudioEffectX::resume();
    }
    void getParameterName(Vst2::VstInt32 index, char* text) override
    {
        // The limit of 24 counts the terminating zero and stays below the 32 bytes the test
        // supplies.
        Vst2::CopyHostText(text, ("Param " + std::to_string(index)).c_str(), 24);
    }
    // The data pointer is not read, so any address serves in the test; the 1 has to come back as
    // the dispatcher's result.
    Vst2::VstInt32 setChunk(void*, Vst2::VstInt32 size, bool preset) override
    {
        lastChunkSize = size;
        lastChunkPreset = preset;
        return 1;
    }
    // strcmp() must not get a null pointer, so the dispatcher has to answer a request without text
    // itself. The test tells the two apart: it expects 0, while this would give -1 for an unknown
    // text.
    Vst2::VstInt32 canDo(char* text) override { return std::strcmp(text, "receiveVstMidiEvent") == 0 ? 1 : -1; }

    int processed = 0, suspends = 0, resumes = 0, lastChunkSize = -1;
    bool lastChunkPreset = false;

private:
    bool* m_destroyed;
};

TEST(Vst2AudioEffect, RecordRoutesToTheEffectAndEffCloseDeletesIt)
{
    bool effectGone = false, editorGone = false;
    Vst2HostLog log;
    g_vst2HostLog = &log;
    // Made with new because effClose deletes the effect, and the editor along with it.
    auto* effect = new CVst2TestEffect(&effectGone);
    effect->setEditor(new CVst2TestEditor(effect, false, &editorGone));
    Vst2::AEffect* record = effect->getAeffect();
    EXPECT_EQ(record->magic, kEffectMagic);
    EXPECT_EQ(record->numParams, 3);
    EXPECT_NE(record->flags & Vst2::effFlagsHasEditor, 0);

    record->processReplacing(record, nullptr, nullptr, 17);
    EXPECT_EQ(effect->processed, 17);
    char name[32] = "unchanged";
    EXPECT_EQ(record->dispatcher(record, Vst2::effGetParamName, 2, 0, name, 0.0f), 0);
    EXPECT_STREQ(name, "Param 2");
    // Text requests without a buffer are not passed on.
    EXPECT_EQ(record->dispatcher(record, Vst2::effGetParamName, 2, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(record->dispatcher(record, Vst2::effCanDo, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(record->dispatcher(record, Vst2::effGetVstVersion, 0, 0, nullptr, 0.0f), 2400);
    // The index 1 arrives as the preset flag and the value 42 as the size.
    EXPECT_EQ(record->dispatcher(record, Vst2::effSetChunk, 1, 42, name, 0.0f), 1);
    EXPECT_EQ(effect->lastChunkSize, 42);
    EXPECT_TRUE(effect->lastChunkPreset);

    // Resume asks the host for MIDI since the effect takes it; suspend does not.
    record->dispatcher(record, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    record->dispatcher(record, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(effect->resumes, 1);
    EXPECT_EQ(effect->suspends, 1);
    // The whole log is compared, so nothing earlier may have called the host either: the 2400 for
    // effGetVstVersion is the effect's own answer, not the host's.
    EXPECT_EQ(log.opcodes, std::vector<int>{Vst2::audioMasterWantMidi});

    // The editor's own answer reaches the host; a failed open is not reported as success.
    int parent = 0;
    EXPECT_EQ(record->dispatcher(record, Vst2::effEditOpen, 0, 0, &parent, 0.0f), 0);
    Vst2::ERect* rect = nullptr;
    EXPECT_EQ(record->dispatcher(record, Vst2::effEditGetRect, 0, 0, &rect, 0.0f), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 400);

    // From here effect, record and the editor's rect are gone; only the local flags and the log
    // may still be read.
    EXPECT_EQ(record->dispatcher(record, Vst2::effClose, 0, 0, nullptr, 0.0f), 0);
    EXPECT_TRUE(effectGone);
    EXPECT_TRUE(editorGone);
    g_vst2HostLog = nullptr;
}

TEST(Vst2AudioEffect, CallsToTheHostCarryTheirOpcodesAndValues)
{
    bool effectGone = false;
    Vst2HostLog log;
    g_vst2HostLog = &log;
    {
        // This effect is a local, so effClose must not be sent to it. The inner scope ends it
        // before the log is compared, so a host call made during its destruction would show up
        // too.
        CVst2TestEffect effect(&effectGone);
        EXPECT_EQ(effect.getMasterVersion(), 2400);
        EXPECT_EQ(effect.getTimeInfo(0xfe00), nullptr);
        effect.beginEdit(2);
        effect.setParameterAutomated(2, 0.5f);
        effect.endEdit(2);
        effect.ioChanged();
        effect.sizeWindow(640, 480);
    }
    EXPECT_EQ(log.opcodes, (std::vector<int>{Vst2::audioMasterVersion, Vst2::audioMasterGetTime,
                               Vst2::audioMasterBeginEdit, Vst2::audioMasterAutomate, Vst2::audioMasterEndEdit,
                               Vst2::audioMasterIOChanged, Vst2::audioMasterSizeWindow}));
    EXPECT_EQ(log.values[1], 0xfe00);
    // The height travels as the value; the width goes in the index argument, which the log does
    // not keep.
    EXPECT_EQ(log.values[6], 480);
    g_vst2HostLog = nullptr;
}

TEST(Vst2AudioEffect, WithoutEditorTheEditorRequestsAnswerZero)
{
    bool effectGone = false;
    CVst2TestEffect effect(&effectGone);
    Vst2::AEffect* record = effect.getAeffect();
    // Starts as null and must remain so, which shows that the refused request wrote nothing
    // through the pointer.
    Vst2::ERect* rect = nullptr;
    EXPECT_EQ(record->flags & Vst2::effFlagsHasEditor, 0);
    EXPECT_EQ(record->dispatcher(record, Vst2::effEditGetRect, 0, 0, &rect, 0.0f), 0);
    EXPECT_EQ(record->dispatcher(record, Vst2::effEditOpen, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(record->dispatcher(record, Vst2::effEditIdle, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(rect, nullptr);
}

// The size counts the terminating zero: 5 leaves room for "abcd", and the byte after the fifth
// keeps its 'x'. A null source gives an empty text.
TEST(Vst2Abi, HostTextIsCutToTheBufferWithItsTerminatingZero)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    Vst2::CopyHostText(buffer, "abcdefghijk", 5);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], 'x');
    Vst2::CopyHostText(buffer, nullptr, 5);
    EXPECT_STREQ(buffer, "");
}

} // namespace
