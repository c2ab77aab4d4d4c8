# The VST 3 SDK's interfaces and the few SDK helpers the VST 3 host calls, built from the copy
# that a Debian package ships (juce-modules-source-data), with its own warnings off. What the
# copy lacks (some interface ids) is ours, in Source/VST3SDK. ZorvikVST3SDKPlugin adds the
# SDK's plug-in classes, for the test plug-in only.

set(ZORVIK_VST3_SDK_DIR /usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
    CACHE PATH "The VST 3 SDK's folder (pluginterfaces, base, public.sdk)")
if(NOT EXISTS ${ZORVIK_VST3_SDK_DIR}/pluginterfaces/vst/ivstaudioprocessor.h)
    message(FATAL_ERROR "The VST 3 SDK is missing: scripts/install-deps.sh installs juce-modules-source-data")
endif()

set(sdk ${ZORVIK_VST3_SDK_DIR})
add_library(ZorvikVST3SDK OBJECT
    ${sdk}/pluginterfaces/base/conststringtable.cpp
    ${sdk}/pluginterfaces/base/coreiids.cpp
    ${sdk}/pluginterfaces/base/funknown.cpp
    ${sdk}/pluginterfaces/base/ustring.cpp
    ${sdk}/base/source/baseiids.cpp
    ${sdk}/base/source/fbuffer.cpp
    ${sdk}/base/source/fdebug.cpp
    ${sdk}/base/source/fobject.cpp
    ${sdk}/base/source/fstreamer.cpp
    ${sdk}/base/source/fstring.cpp
    ${sdk}/base/source/updatehandler.cpp
    ${sdk}/base/thread/source/flock.cpp
    ${sdk}/public.sdk/source/common/memorystream.cpp
    ${sdk}/public.sdk/source/vst/hosting/hostclasses.cpp
    ${sdk}/public.sdk/source/vst/hosting/pluginterfacesupport.cpp
    ${sdk}/public.sdk/source/vst/vstpresetfile.cpp
    ${sdk}/public.sdk/source/vst/vstinitiids.cpp
    ${ZORVIK_SOURCE_ROOT}/VST3SDK/ViewInterfaceIds.cpp)
target_include_directories(ZorvikVST3SDK SYSTEM PUBLIC ${sdk})
target_compile_definitions(ZorvikVST3SDK PUBLIC RELEASE=1)
# Without unique symbols (a GCC feature), so that a module built with these objects (the test
# plug-in) can be unloaded again.
set(ZORVIK_NO_UNIQUE_SYMBOLS $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
target_compile_options(ZorvikVST3SDK PRIVATE -w ${ZORVIK_NO_UNIQUE_SYMBOLS})
set_target_properties(ZorvikVST3SDK PROPERTIES UNITY_BUILD OFF)
set_property(GLOBAL PROPERTY ZORVIK_CLOSURE_VST3SDK ZorvikVST3SDK)

add_library(ZorvikVST3SDKPlugin OBJECT
    ${sdk}/public.sdk/source/common/pluginview.cpp
    ${sdk}/public.sdk/source/vst/vstbus.cpp
    ${sdk}/public.sdk/source/vst/vstcomponent.cpp
    ${sdk}/public.sdk/source/vst/vstcomponentbase.cpp
    ${sdk}/public.sdk/source/vst/vsteditcontroller.cpp
    ${sdk}/public.sdk/source/vst/vstparameters.cpp)
target_link_libraries(ZorvikVST3SDKPlugin PUBLIC ZorvikVST3SDK)
target_compile_options(ZorvikVST3SDKPlugin PRIVATE -w ${ZORVIK_NO_UNIQUE_SYMBOLS})
set_target_properties(ZorvikVST3SDKPlugin PROPERTIES UNITY_BUILD OFF)
