# Each framework area is an object library built from every source file in its folder.
# Object libraries keep every object file, so the static registrations of factories
# survive linking into the module and the tests. An object library's objects reach
# only the targets that link it directly, so each area records the closure of the
# areas it needs and consumers link that whole closure.

set(ZORVIK_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/Source)

# zorvik_area(<Name> DIRS <folder under Source>... [EXCLUDE <folder under Source>...]
#             [DEPS <area>...] [LIBS <library>...])
# EXCLUDE leaves out sub-folders that are areas of their own.
function(zorvik_area name)
    cmake_parse_arguments(A "" "" "DIRS;EXCLUDE;DEPS;LIBS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS A_DIRS)
        file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
            ${ZORVIK_SOURCE_ROOT}/${dir}/*.cpp ${ZORVIK_SOURCE_ROOT}/${dir}/*.c)
        list(APPEND sources ${dir_sources})
    endforeach()
    foreach(dir IN LISTS A_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${ZORVIK_SOURCE_ROOT}/${dir}/")
    endforeach()
    set(target Zorvik${name})
    if(sources)
        add_library(${target} OBJECT ${sources})
        target_include_directories(${target} PUBLIC ${ZORVIK_SOURCE_ROOT}/Common ${ZORVIK_SOURCE_ROOT})
        target_link_libraries(${target} PUBLIC ${A_LIBS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${ZORVIK_SOURCE_ROOT}/Common ${ZORVIK_SOURCE_ROOT})
        target_link_libraries(${target} INTERFACE ${A_LIBS})
    endif()
    set(closure ${target})
    foreach(dep IN LISTS A_DEPS)
        get_property(dep_closure GLOBAL PROPERTY ZORVIK_CLOSURE_${dep})
        list(APPEND closure ${dep_closure})
        if(sources)
            target_link_libraries(${target} PUBLIC Zorvik${dep})
        else()
            target_link_libraries(${target} INTERFACE Zorvik${dep})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_property(GLOBAL PROPERTY ZORVIK_CLOSURE_${name} ${closure})
    set_property(GLOBAL APPEND PROPERTY ZORVIK_AREAS ${name})
endfunction()

# zorvik_link_areas(<target> <area>...): links the areas and everything they need.
function(zorvik_link_areas target)
    set(all)
    foreach(area IN LISTS ARGN)
        get_property(c GLOBAL PROPERTY ZORVIK_CLOSURE_${area})
        list(APPEND all ${c})
    endforeach()
    list(REMOVE_DUPLICATES all)
    target_link_libraries(${target} PRIVATE ${all})
endfunction()

# zorvik_test(<Name> DIR <folder under tests> AREAS <area>... [THREADED] [LAUNCHER <command>...])
# One test program per folder of tests; THREADED ones also run under ThreadSanitizer. A
# LAUNCHER runs the program (a display server around it).
function(zorvik_test name)
    cmake_parse_arguments(T "THREADED" "DIR" "AREAS;LIBS;LAUNCHER" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target ${name}Tests)
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    zorvik_link_areas(${target} ${T_AREAS})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads ZorvikAllocationCounter ZorvikSanitizerOptions ${T_LIBS})
    # Batched test files see each other's fixtures in anonymous namespaces; that is intended.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    # Each program runs with a temporary folder of its own and must leave it empty.
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/RunWithOwnTemporaryFolder.sh ${T_LAUNCHER}
        $<TARGET_FILE:${target}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "ZORVIK_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
    if(T_THREADED)
        set_tests_properties(${name} PROPERTIES LABELS threads)
        add_dependencies(zorvik_threaded_tests ${target})
    endif()
endfunction()

# zorvik_xlib_batch(<target> <source>...): compiles a test program's sources that include Xlib
# as one batch of their own. They stay out of the unity batches, where Xlib's macros (None,
# Status, Bool, Expose) would reach the framework's headers of the sources after them; alone,
# each paid for all its headers again. The batch includes the headers that reach no Xlib header
# first (cmake/ZorvikXlibBatch.cmake), then the sources. Names at file scope must be unique among
# the sources, as in any batch.
set(ZORVIK_XLIB_BATCH_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZorvikXlibBatch.cmake)
function(zorvik_xlib_batch target)
    if(NOT ZORVIK_UNITY_BUILD)
        return()
    endif()
    set(sources)
    foreach(source IN LISTS ARGN)
        get_filename_component(path ${source} ABSOLUTE)
        list(APPEND sources ${path})
    endforeach()
    # In the order of the program's other sources (found sorted), which is the order in which
    # their tests register and run.
    list(SORT sources)
    set(batch ${CMAKE_CURRENT_BINARY_DIR}/${target}XlibBatch.cpp)
    # The folders a quoted include is looked for in, after the including file's own.
    set(include_dirs ${CMAKE_SOURCE_DIR}/tests ${ZORVIK_SOURCE_ROOT}/Common ${ZORVIK_SOURCE_ROOT})
    string(REPLACE ";" "|" source_arg "${sources}")
    string(REPLACE ";" "|" include_arg "${include_dirs}")
    add_custom_command(OUTPUT ${batch}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${batch} -DDEPFILE=${batch}.d -DSOURCES=${source_arg}
            -DINCLUDE_DIRS=${include_arg} -P ${ZORVIK_XLIB_BATCH_SCRIPT}
        DEPENDS ${sources} ${ZORVIK_XLIB_BATCH_SCRIPT}
        DEPFILE ${batch}.d
        COMMENT "Writing the batch of ${target}'s sources that include Xlib"
        VERBATIM)
    set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${batch} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE ${batch})
endfunction()
