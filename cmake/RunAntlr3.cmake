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
