# The AngelScript library and its add-ons, as one target for the areas that embed scripts.
# The packaged library is built with its namespace, so every user compiles with it too.
# Two add-on headers include their neighbours as "../scriptarray/scriptarray.h" and
# "../datetime/datetime.h", which do not exist beside the installed headers: a small shim in
# the build tree provides those two paths and forwards them to the installed headers.

find_path(ANGELSCRIPT_INCLUDE_DIR angelscript.h REQUIRED)
find_path(ANGELSCRIPT_ADDON_INCLUDE_DIR angelscript/scriptbuilder.h REQUIRED)
# Linked statically: the library and its add-ons keep process-wide state (the memory functions
# that bound each engine's arrays, the thread manager), which a plug-in module must not share
# with another module in the host's process.
find_library(ANGELSCRIPT_STATIC_LIBRARY libangelscript.a REQUIRED)
find_library(ANGELSCRIPT_ADDON_STATIC_LIBRARY libangelscript-addon.a REQUIRED)

set(ZORVIK_AS_SHIM_DIR ${CMAKE_BINARY_DIR}/angelscript-shim)
file(MAKE_DIRECTORY ${ZORVIK_AS_SHIM_DIR}/include)
foreach(addon scriptarray datetime)
    set(shim_header ${ZORVIK_AS_SHIM_DIR}/${addon}/${addon}.h)
    if(NOT EXISTS ${shim_header})
        file(WRITE ${shim_header} "#pragma once\n#include <angelscript/${addon}.h>\n")
    endif()
endforeach()

# The library finds each thread's record through the C library's thread-specific calls, whose set
# allocates in a thread's first script call when the host made more than 32 keys first: a copy of
# the library calls ZorvikASGetThreadRecord and ZorvikASSetThreadRecord in their place, which keep
# the records in a table of their own (AngelScriptEngine/CASThreadRecords.cpp).
set(ZORVIK_AS_RECORDS_LIBRARY ${ZORVIK_AS_SHIM_DIR}/libangelscript-records.a)
if(NOT EXISTS ${ZORVIK_AS_RECORDS_LIBRARY} OR ${ANGELSCRIPT_STATIC_LIBRARY} IS_NEWER_THAN ${ZORVIK_AS_RECORDS_LIBRARY})
    find_program(ZORVIK_OBJCOPY NAMES objcopy llvm-objcopy REQUIRED)
    execute_process(COMMAND ${ZORVIK_OBJCOPY}
        --redefine-sym pthread_getspecific=ZorvikASGetThreadRecord
        --redefine-sym pthread_setspecific=ZorvikASSetThreadRecord
        ${ANGELSCRIPT_STATIC_LIBRARY} ${ZORVIK_AS_RECORDS_LIBRARY}
        RESULT_VARIABLE redefined)
    if(NOT redefined EQUAL 0)
        message(FATAL_ERROR "Could not point the script library's thread-specific calls at ours")
    endif()
endif()

add_library(ZorvikAngelScriptLibrary INTERFACE)
target_compile_definitions(ZorvikAngelScriptLibrary INTERFACE AS_USE_NAMESPACE)
# "../x/x.h" is looked up as <dir>/../x/x.h in each include folder: the shim's empty "include"
# folder makes that the shim's own x/x.h.
target_include_directories(ZorvikAngelScriptLibrary SYSTEM INTERFACE
    ${ANGELSCRIPT_INCLUDE_DIR} ${ANGELSCRIPT_ADDON_INCLUDE_DIR} ${ZORVIK_AS_SHIM_DIR}/include)
target_link_libraries(ZorvikAngelScriptLibrary INTERFACE ${ANGELSCRIPT_ADDON_STATIC_LIBRARY} ${ZORVIK_AS_RECORDS_LIBRARY})
# The library is built with its consistency checks on, and a script's text can make one fail:
# every program and module linking it routes the C library's assertion failure through
# __wrap___assert_fail (AngelScriptEngine/CASLibraryGuard.cpp), which ends a guarded compile
# instead of the process.
target_link_options(ZorvikAngelScriptLibrary INTERFACE "LINKER:--wrap=__assert_fail")
