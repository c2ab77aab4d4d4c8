#pragma once

#include "Platform/Vst2/Vst2Abi.h"

namespace Platform {

class AudioEffect;

// The base of an effect's editor: answers the host's editor requests. The effect owns it.
class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect) : m_effect(effect) {}
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;
    virtual ~AEffEditor() = default;

    // Hands the host the editor's rectangle; false when there is none.
    virtual bool getRect(Vst2::ERect** rect)
    {
        *rect = nullptr;
        return false;
    }
    // The parent is the host's native window.
    virtual bool open(void* parent)
    {
        m_systemWindow = parent;
        return false;
    }
    virtual void close() {}
    virtual bool isOpen() { return m_systemWindow != nullptr; }
    virtual void idle() {}
    virtual bool onKeyDown(int, int, int) { return false; }
    virtual bool onKeyUp(int, int, int) { return false; }
    virtual bool setKnobMode(Vst2::VstInt32) { return false; }

    virtual AudioEffect* getEffect() { return m_effect; }
    void* getSystemWindow() const { return m_systemWindow; }

protected:
    AudioEffect* m_effect;
    void* m_systemWindow = nullptr;
};

} // namespace Platform
