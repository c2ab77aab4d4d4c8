# The formula lexer and parser: generated from the grammar at build time by the ANTLR 3 tool
# (C target) into the build tree, and compiled into an area of their own against libantlr3c.

find_program(ANTLR3_TOOL antlr3 REQUIRED)
find_path(ANTLR3C_INCLUDE_DIR antlr3.h REQUIRED)
find_library(ANTLR3C_LIBRARY antlr3c REQUIRED)

set(ZORVIK_FORMULA_GRAMMAR_DIR ${ZORVIK_SOURCE_ROOT}/Common/Zorvik/SkinEngine)
set(ZORVIK_FORMULA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated/formula)
set(ZORVIK_FORMULA_GENERATED
    ${ZORVIK_FORMULA_GENERATED_DIR}/FormulaLexer.c
    ${ZORVIK_FORMULA_GENERATED_DIR}/FormulaLexer.h
    ${ZORVIK_FORMULA_GENERATED_DIR}/FormulaParser.c
    ${ZORVIK_FORMULA_GENERATED_DIR}/FormulaParser.h)

add_custom_command(
    OUTPUT ${ZORVIK_FORMULA_GENERATED}
    COMMAND ${CMAKE_COMMAND}
        -DTOOL=${ANTLR3_TOOL}
        -DGRAMMAR=${ZORVIK_FORMULA_GRAMMAR_DIR}/Formula.g
        -DLIB_DIR=${ZORVIK_FORMULA_GRAMMAR_DIR}
        -DOUT_DIR=${ZORVIK_FORMULA_GENERATED_DIR}
        -P ${CMAKE_SOURCE_DIR}/cmake/RunAntlr3.cmake
    DEPENDS
        ${ZORVIK_FORMULA_GRAMMAR_DIR}/Formula.g
        ${ZORVIK_FORMULA_GRAMMAR_DIR}/FormulaTokenTypes.tokens
        ${CMAKE_SOURCE_DIR}/cmake/RunAntlr3.cmake
    COMMENT "Generating the formula lexer and parser"
    VERBATIM)

# The generated C is not ours to keep free of warnings.
add_library(ZorvikFormulaGrammar OBJECT
    ${ZORVIK_FORMULA_GENERATED_DIR}/FormulaLexer.c
    ${ZORVIK_FORMULA_GENERATED_DIR}/FormulaParser.c)
target_compile_options(ZorvikFormulaGrammar PRIVATE -w)
# The parser descends a dozen functions per nesting level; clang's unoptimised frames under
# AddressSanitizer are several times larger than its optimised ones, and the deepest nesting the
# parser accepts then overran the stack of the address build's tests.
if(ZORVIK_SANITIZE STREQUAL "address" AND CMAKE_C_COMPILER_ID STREQUAL "Clang")
    target_compile_options(ZorvikFormulaGrammar PRIVATE -O1)
endif()
set_target_properties(ZorvikFormulaGrammar PROPERTIES C_VISIBILITY_PRESET hidden UNITY_BUILD OFF)
target_include_directories(ZorvikFormulaGrammar SYSTEM PUBLIC ${ZORVIK_FORMULA_GENERATED_DIR} ${ANTLR3C_INCLUDE_DIR})
target_link_libraries(ZorvikFormulaGrammar PUBLIC ${ANTLR3C_LIBRARY})
set_property(GLOBAL PROPERTY ZORVIK_CLOSURE_FormulaGrammar ZorvikFormulaGrammar)
