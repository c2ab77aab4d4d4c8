/*
 * Lets a test play the plug-in's side of the VST 2 interface without a library on disk. The
 * AEffect from Get carries static callbacks, which find their object again through its object
 * field and work on the current program. Requests that come through the dispatcher are logged
 * before they are handled; parameter reads and writes go through their own callbacks and leave no
 * entry. Tests set up and check the programs through the accessors, which bypass the log.
 */
#pragma once

// An in-process VST 2 effect for the tests of what the host does to a plug-in's programs:
// parameters and names per program, a chunk, and a log of the requests it got.
#include "Platform/Vst2/Vst2Abi.h"

#include <cstring>
#include <string>
#include <vector>

namespace PluginHostTests {

class CFakeVst2Effect {
public:
    struct CCall {
        int opcode;
        int index;
        long long value;
    };

    // With zero or negative programs one row is still made, so the current program 0 has
    // parameters and a name to work on, while numPrograms reports the number as given.
    CFakeVst2Effect(int programs, int params, bool chunks)
        : m_params(static_cast<std::size_t>(programs > 0 ? programs : 1), std::vector<float>(static_cast<std::size_t>(params))),
          m_names(static_cast<std::size_t>(programs > 0 ? programs : 1))
    {
        // Has to come before the assignments, which it would wipe; members not set below stay
        // zero.
        std::memset(&m_effect, 0, sizeof m_effect);
        m_effect.magic = 0x56737450;
        m_effect.dispatcher = &Dispatch;
        m_effect.setParameter = &SetParameter;
        m_effect.getParameter = &GetParameter;
        m_effect.numPrograms = programs;
        m_effect.numParams = params;
        m_effect.flags = chunks ? Platform::Vst2::effFlagsProgramChunks : 0;
        m_effect.uniqueID = 0x46616b65;
        m_effect.version = 3;
        m_effect.object = this;
        for (std::size_t p = 0; p < m_params.size(); ++p) {
            m_names[p] = "Program " + std::to_string(p);
            // Values tell program and parameter apart: parameter 3 of program 2 starts at 203 /
            // 1000 = 0.203. Beyond 100 parameters they repeat, as parameter 100 of program 0
            // equals parameter 0 of program 1.
            for (std::size_t i = 0; i < m_params[p].size(); ++i)
                m_params[p][i] = static_cast<float>(p * 100 + i) / 1000.0f;
        }
    }
    // Callbacks reach the object through its stored address, so a copy's effect would still act on
    // the original.
    CFakeVst2Effect(const CFakeVst2Effect&) = delete;
    CFakeVst2Effect& operator=(const CFakeVst2Effect&) = delete;

    Platform::Vst2::AEffect* Get() { return &m_effect; }
    int& Program() { return m_program; }
    std::vector<float>& Params(int program) { return m_params[static_cast<std::size_t>(program)]; }
    std::string& Name(int program) { return m_names[static_cast<std::size_t>(program)]; }
    std::vector<unsigned char>& Chunk(int index) { return m_chunks[index == 0 ? 0 : 1]; }
    std::vector<CCall>& Calls() { return m_calls; }

    // The values effSetProgram was sent, in order.
    std::vector<long long> ProgramsSet() const
    {
        // Taken from the log, so values outside the range, which left the program unchanged, are
        // listed too.
        std::vector<long long> values;
        for (const CCall& call : m_calls)
            if (call.opcode == Platform::Vst2::effSetProgram)
                values.push_back(call.value);
        return values;
    }
    int Count(int opcode) const
    {
        int count = 0;
        for (const CCall& call : m_calls)
            count += call.opcode == opcode ? 1 : 0;
        return count;
    }

private:
    static CFakeVst2Effect& Of(Platform::Vst2::AEffect* effect) { return *static_cast<CFakeVst2Effect*>(effect->object); }

    static Platform::Vst2::VstIntPtr Dispatch(Platform::Vst2::AEffect* effect, int opcode, int index,
                                              Platform::Vst2::VstIntPtr value, void* pointer, float)
    {
        namespace Vst2 = Platform::Vst2;
        CFakeVst2Effect& self = Of(effect);
        self.m_calls.push_back({opcode, index, static_cast<long long>(value)});
        const auto program = static_cast<std::size_t>(self.m_program);
        switch (opcode) {
        case Vst2::effSetProgram:
            // A number outside the programs is ignored: with 3 programs, 2 switches, while 3 or -1
            // leaves the current one.
            if (value >= 0 && value < static_cast<Vst2::VstIntPtr>(self.m_params.size()))
                self.m_program = static_cast<int>(value);
            return 0;
        case Vst2::effGetProgram:
            return self.m_program;
        case Vst2::effSetProgramName:
            // At most 28 bytes are read, so a name that fills them without a terminator is taken
            // whole and a longer one is cut.
            self.m_names[program] = std::string(static_cast<const char*>(pointer), strnlen(static_cast<const char*>(pointer), 28));
            return 0;
        case Vst2::effGetProgramName:
            std::strcpy(static_cast<char*>(pointer), self.m_names[program].c_str());
            return 0;
        case Vst2::effGetChunk: {
            // The host gets a pointer into the effect's own buffer, valid until that chunk is next
            // changed; an empty chunk gives nullptr and size 0.
            std::vector<unsigned char>& chunk = self.Chunk(index);
            *static_cast<void**>(pointer) = chunk.empty() ? nullptr : chunk.data();
            return static_cast<Vst2::VstIntPtr>(chunk.size());
        }
        case Vst2::effSetChunk: {
            const auto* bytes = static_cast<const unsigned char*>(pointer);
            self.Chunk(index).assign(bytes, bytes + value);
            return 0;
        }
        default:
            return 0;
        }
    }
    static void SetParameter(Platform::Vst2::AEffect* effect, int index, float value)
    {
        CFakeVst2Effect& self = Of(effect);
        // A parameter index the program does not have makes at throw std::out_of_range.
        self.m_params[static_cast<std::size_t>(self.m_program)].at(static_cast<std::size_t>(index)) = value;
    }
    static float GetParameter(Platform::Vst2::AEffect* effect, int index)
    {
        CFakeVst2Effect& self = Of(effect);
        return self.m_params[static_cast<std::size_t>(self.m_program)].at(static_cast<std::size_t>(index));
    }

    Platform::Vst2::AEffect m_effect;
    int m_program = 0;
    std::vector<std::vector<float>> m_params;
    std::vector<std::string> m_names;
    std::vector<unsigned char> m_chunks[2];
    std::vector<CCall> m_calls;
};

} // namespace PluginHostTests
