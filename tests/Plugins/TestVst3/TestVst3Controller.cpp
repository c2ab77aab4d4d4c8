// The test plug-in's controller: its parameters, its MIDI mapping and its view, which uses the
// host's run loop as a Linux editor does.
#include "TestVst3Internal.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "public.sdk/source/common/pluginview.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace TestVst3 {

namespace {

// One object is the view and also both handlers it registers with the host's run loop. What
// happens to it is recorded in ViewLog(), outside the view.
class TestView : public CPluginView, public Linux::ITimerHandler, public Linux::IEventHandler {
public:
    TestView() : CPluginView(nullptr) { rect = ViewRect(0, 0, 200, 100); }

    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override
    {
        if ((Behaviour() & TestVst3NoX11View) != 0)
            return kResultFalse;
        return std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultOk : kResultFalse;
    }

    // The base calls this from attached(). The host must have set the frame before that: without
    // one only the attachment is counted, with no timer, pipe or resize.
    void attachedToParent() override
    {
        TestVst3ViewLog& log = ViewLog();
        ++log.attached;
        if (plugFrame == nullptr)
            return;
        void* runLoop = nullptr;
        // The query hands over a reference, kept in m_runLoop until removedFromParent has
        // unregistered both handlers and releases it.
        if (plugFrame->queryInterface(Linux::IRunLoop::iid, &runLoop) == kResultOk) {
            m_runLoop = static_cast<Linux::IRunLoop*>(runLoop);
            log.gotRunLoop = true;
            // The interval is in milliseconds, so 16 asks for about 60 ticks a second.
            m_runLoop->registerTimer(static_cast<Linux::ITimerHandler*>(this), 16);
            // The read end must not block, because onFDIsSet reads until nothing is left. The
            // write end is handed out so that code outside the view can make the descriptor
            // readable.
            if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) == 0) {
                SetViewPipeWriteEnd(m_pipe[1]);
                m_runLoop->registerEventHandler(static_cast<Linux::IEventHandler*>(this), m_pipe[0]);
            }
        }
        // Asks to grow from 200 by 100 to 300 by 120 while still inside the attach call, so the
        // host may call onSize before this returns.
        ViewRect wanted(0, 0, 300, 120);
        log.resizeAnswer = plugFrame->resizeView(this, &wanted);
    }

    void removedFromParent() override
    {
        ++ViewLog().removed;
        // The handlers are unregistered before the pipe is closed. Otherwise the run loop could
        // still be watching a closed descriptor, whose number the system may give out again.
        if (m_runLoop != nullptr) {
            m_runLoop->unregisterTimer(static_cast<Linux::ITimerHandler*>(this));
            m_runLoop->unregisterEventHandler(static_cast<Linux::IEventHandler*>(this));
            m_runLoop->release();
            m_runLoop = nullptr;
        }
        // The -1 marks that no pipe is open, as when there was no run loop. The write end is
        // withdrawn before it is closed, and the reset lets the view be attached again.
        if (m_pipe[0] >= 0) {
            SetViewPipeWriteEnd(-1);
            ::close(m_pipe[0]);
            ::close(m_pipe[1]);
            m_pipe[0] = m_pipe[1] = -1;
        }
    }

    tresult PLUGIN_API onSize(ViewRect* size) override
    {
        ++ViewLog().onSizeCalls;
        return CPluginView::onSize(size);
    }

    void PLUGIN_API onTimer() override { ++ViewLog().timerTicks; }

    // Reads what is there, so the descriptor is readable once per write.
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor fd) override
    {
        ++ViewLog().descriptorEvents;
        char buffer[64];
        // On the non-blocking pipe, read fails once it is empty and ends the loop: 100 bytes are
        // taken as 64, then 36, then a failure. A blocking pipe would hang the host's run loop
        // here.
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
    }

    OBJ_METHODS(TestView, CPluginView)
    DEFINE_INTERFACES
        DEF_INTERFACE(Linux::ITimerHandler)
        DEF_INTERFACE(Linux::IEventHandler)
    END_DEFINE_INTERFACES(CPluginView)
    REFCOUNT_METHODS(CPluginView)

private:
    Linux::IRunLoop* m_runLoop = nullptr;
    int m_pipe[2] = {-1, -1};
};

class TestController : public EditControllerEx1, public IMidiMapping {
public:
    // Raised here and lowered in the destructor, so the count returns to its earlier value only
    // when every reference to the controller has been released.
    explicit TestController(int kind) : m_kind(kind) { ++Lifecycle().controllersAlive; }
    ~TestController() override { --Lifecycle().controllersAlive; }

    tresult PLUGIN_API getParameterInfo(int32 index, ParameterInfo& info) override
    {
        if ((Behaviour() & TestVst3NullParameterInfo) != 0)
            return kResultFalse;
        if ((Behaviour() & TestVst3ParameterInfoEndsThread) != 0)
            pthread_exit(nullptr);
        const tresult result = EditControllerEx1::getParameterInfo(index, info);
        // Both arrays are filled to the last element and carry no terminator, so a reader must
        // stop at their size.
        if (result == kResultOk && (Behaviour() & TestVst3UnterminatedNames) != 0) {
            std::fill(std::begin(info.title), std::end(info.title), u'x');
            std::fill(std::begin(info.units), std::end(info.units), u'u');
        }
        return result;
    }

    int32 PLUGIN_API getParameterCount() override
    {
        // Only the count is inflated: the base's getParameterInfo still refuses every index past
        // the real parameters, unlike the component's huge bus count, where each index is
        // answered.
        return (Behaviour() & TestVst3HugeParameterCount) != 0 ? 1 << 30 : EditControllerEx1::getParameterCount();
    }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        ++Lifecycle().controllerInitializes;
        // Refuses before the base is initialised, so this controller has no host context and no
        // parameters. The call has already been counted.
        if (m_kind == TestVst3Mono && (Behaviour() & TestVst3MonoControllerFails) != 0)
            return kResultFalse;
        const tresult result = EditControllerEx1::initialize(context);
        if (result != kResultOk)
            return result;
        if (m_kind == TestVst3Full && ProgramsCount() > 0)
            AddPrograms();
        // The full kind has ten parameters, at indices 0 to 9 with ids 100 to 109, so an index
        // taken for an id finds nothing. The component acts on 100 and 103.
        if (m_kind == TestVst3Full) {
            parameters.addParameter(new RangeParameter(u"Gain", 100, u"x", 0.0, 2.0, 1.0));
            // A step count is one less than the number of values: 3 gives the four modes 0, 1, 2
            // and 3, and the 1 below makes a switch.
            parameters.addParameter(new RangeParameter(u"Mode", 101, nullptr, 0.0, 3.0, 0.0, 3));
            parameters.addParameter(u"Switch", nullptr, 1, 0.0, 0, 102);
            parameters.addParameter(u"Bypass", nullptr, 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                                    103);
            parameters.addParameter(u"Program", nullptr, 10, 0.0,
                                    ParameterInfo::kCanAutomate | ParameterInfo::kIsProgramChange, 104);
            // The flags are 0, so these cannot be automated, though kIsHidden is not set either.
            // The number is a single character, hence the range from 5 to 9.
            for (int i = 5; i < 10; ++i) {
                const std::u16string title = u"Hidden " + std::u16string(1, static_cast<char16_t>(u'0' + i));
                parameters.addParameter(title.c_str(), nullptr, 0, 0.0, 0, 100 + i);
            }
        } else {
            // The many kind gets ids 200 to 327, and the remaining one only 200. The component
            // turns just 200 into its gain; the others appear in its log.
            const int count = m_kind == TestVst3Many ? 128 : 1;
            for (int i = 0; i < count; ++i)
                parameters.addParameter(new RangeParameter(u"Gain", 200 + i, u"x", 0.0, 2.0, 1.0));
        }
        return kResultOk;
    }

    tresult PLUGIN_API terminate() override
    {
        ++Lifecycle().controllerTerminates;
        return EditControllerEx1::terminate();
    }

    tresult PLUGIN_API getState(IBStream* state) override
    {
        if ((Behaviour() & TestVst3ControllerStateFails) != 0)
            return kResultFalse;
        if ((Behaviour() & TestVst3ControllerGetStateThrows) != 0)
            throw std::runtime_error("the test plug-in's own failure");
        if ((Behaviour() & TestVst3EmptyState) != 0)
            return kResultOk;
        int32 value = Lifecycle().controllerValue;
        return state->write(&value, sizeof value, nullptr);
    }

    tresult PLUGIN_API setState(IBStream* state) override
    {
        int32 value = 0;
        if (state->read(&value, sizeof value, nullptr) != kResultOk)
            return kResultFalse;
        // Reached only when the stream accepted the read, so a refused state changes neither the
        // counter nor the value.
        ++Lifecycle().controllerSetStates;
        Lifecycle().controllerValue = value;
        return kResultOk;
    }

    // The component's state is counted but not read, so the parameters keep their values.
    tresult PLUGIN_API setComponentState(IBStream*) override
    {
        ++Lifecycle().controllerSetComponentStates;
        return kResultOk;
    }

    IPlugView* PLUGIN_API createView(FIDString name) override
    {
        if (m_kind != TestVst3Full || name == nullptr || std::strcmp(name, ViewType::kEditor) != 0
            || (Behaviour() & TestVst3NullView) != 0)
            return nullptr;
        // The new view starts with one reference, which belongs to the host.
        return new TestView();
    }

    // Maps the first event bus alike on every channel: controller 7 and aftertouch drive Gain,
    // pitch bend drives Mode. On a refusal the id is left untouched.
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16, CtrlNumber controller, ParamID& id) override
    {
        if (m_kind != TestVst3Full || busIndex != 0)
            return kResultFalse;
        if (controller == 7 || controller == kAfterTouch)
            id = 100;
        else if (controller == kPitchBend)
            id = 101;
        else
            return kResultFalse;
        return kResultOk;
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override
    {
        const bool made = FUnknownPrivate::iidEqual(iid, FUnknown::iid)
                          || FUnknownPrivate::iidEqual(iid, IPluginBase::iid)
                          || FUnknownPrivate::iidEqual(iid, IEditController::iid);
        // Success with a null pointer for everything but the three basic interfaces. This comes
        // before the IMidiMapping answer below, so the MIDI mapping disappears as well.
        if ((Behaviour() & TestVst3NullOptionalInterfaces) != 0 && !made) {
            *object = nullptr;
            return kResultOk;
        }
        QUERY_INTERFACE(iid, object, IMidiMapping::iid, IMidiMapping)
        return EditControllerEx1::queryInterface(iid, object);
    }

    OBJ_METHODS(TestController, EditControllerEx1)
    REFCOUNT_METHODS(EditControllerEx1)

private:
    // The root unit with a list of programs "Program 1", "Program 2" ...
    void AddPrograms()
    {
        constexpr ProgramListID kList = 1;
        // The unit and the program list are tied by the same list id; the unit alone would point
        // to a list the controller does not have.
        addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId, kList));
        auto* list = new ProgramList(u"Programs", kList, kRootUnitId);
        for (int i = 0; i < ProgramsCount(); ++i) {
            const std::u16string name = u"Program " + std::u16string(1, static_cast<char16_t>(u'1' + i));
            list->addProgram(name.c_str());
        }
        // The controller takes over the reference to the list, as it does for the unit above, so
        // neither is released here.
        addProgramList(list);
    }

    int m_kind;
};

} // namespace

FUnknown* CreateController(int kind)
{
    // The component's constructor casts the result back to IEditController, so the conversion has
    // to go through that base and not through IMidiMapping.
    return static_cast<IEditController*>(new TestController(kind));
}

} // namespace TestVst3
