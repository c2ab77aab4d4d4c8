# Runs the ANTLR 3 tool on one grammar. The tool prints many harmless string-template
# warnings on every run; they are dropped, and anything else it says is shown.
# Arguments: TOOL, GRAMMAR, LIB_DIR (where tokenVocab files are), OUT_DIR.

file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(
    COMMAND ${TOOL} -lib ${LIB_DIR} -fo ${OUT_DIR} ${GRAMMAR}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

string(REGEX REPLACE "[^\n]*template error[^\n]*\n?" "" remaining "${output}")
string(STRIP "${remaining}" remaining)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "antlr3 failed on ${GRAMMAR}:\n${remaining}")
elseif(remaining)
    message(WARNING "antlr3 on ${GRAMMAR}:\n${remaining}")
endif()

# The tool stamps each file with the grammar's absolute path and the time of the run. Both are
# dropped, so that the same grammar gives the same files in every build tree and the compiler
# cache can reuse every object that includes them.
get_filename_component(grammar_name ${GRAMMAR} NAME)
file(GLOB generated ${OUT_DIR}/*.c ${OUT_DIR}/*.h)
foreach(file ${generated})
    file(READ ${file} text)
    string(REGEX REPLACE "(From the grammar source file :)[^\n]*" "\\1 ${grammar_name}" text "${text}")
    string(REGEX REPLACE "(-  *On :)[^\n]*" "\\1 -" text "${text}")
    file(WRITE ${file} "${text}")
endforeach()
