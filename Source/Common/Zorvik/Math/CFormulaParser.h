#pragma once

struct ANTLR3_BASE_TREE_struct;
struct ANTLR3_INPUT_STREAM_struct;
struct ANTLR3_COMMON_TOKEN_STREAM_struct;
struct FormulaLexer_Ctx_struct;
struct FormulaParser_Ctx_struct;

namespace Zorvik::Math {

// The token types of the formula grammar (SkinEngine/FormulaTokenTypes.tokens); formula
// trees carry them as node kinds. Invalid is the kind of the parser's error nodes.
enum class EFormulaToken : int {
    Invalid = 0,
    Param = 4,
    Negate = 5,
    String = 6,
    Or = 7,
    And = 8,
    Equals = 9,
    NotEquals = 10,
    Lth = 11,
    LtEq = 12,
    Gt = 13,
    GtEq = 14,
    Plus = 15,
    Minus = 16,
    Mult = 17,
    Div = 18,
    Mod = 19,
    Pow = 20,
    Not = 21,
    Integer = 22,
    Float = 23,
    DateTime = 24,
    Boolean = 25,
    Ident = 26,
    // 27 to 29 are the fragments of strings, never tokens of their own.
    Whitespace = 30,
    OpenParenthesis = 31,
    CloseParenthesis = 32,
    Comma = 33,
};

// A view of one node of a parsed formula tree, valid while the parser that built it lives.
class CFormulaNode {
public:
    explicit CFormulaNode(ANTLR3_BASE_TREE_struct* tree = nullptr) : m_tree(tree) {}

    bool IsNull() const { return m_tree == nullptr; }
    EFormulaToken GetKind() const;
    // The text as written for tokens, the kind's name for PARAM and NEGATE; null when none.
    const char* GetText() const;
    int GetChildCount() const;
    // A null node when the index is out of range.
    CFormulaNode GetChild(int index) const;

private:
    ANTLR3_BASE_TREE_struct* m_tree;
};

// Lexes and parses one formula text into a tree with the generated recognizers. The runtime's
// error display is silenced: errors are only counted.
class CFormulaParser {
public:
    // Parenthesized nesting beyond this is refused before parsing: the recursive rules spend
    // stack in proportion to it.
    static constexpr int kMaxNesting = 200;
    // Trees deeper than this (long operator chains) are refused: their builders and the
    // functions built from them recurse once per level.
    static constexpr int kMaxTreeDepth = 1000;

    CFormulaParser() = default;
    ~CFormulaParser();
    CFormulaParser(const CFormulaParser&) = delete;
    CFormulaParser& operator=(const CFormulaParser&) = delete;

    // Parses the text, which must stay unchanged until the tree has been read or the next
    // parse. True when neither the lexer nor the parser found an error; a refused nesting
    // counts as a syntax error. A null text gives false and no error counts.
    bool Parse(const char* text);

    // The root of the last parse; null when there was none, and meaningless after an error.
    CFormulaNode GetTree() const { return CFormulaNode(m_tree); }
    unsigned GetLexicalErrorCount() const { return m_lexicalErrors; }
    unsigned GetSyntaxErrorCount() const { return m_syntaxErrors; }

private:
    void Free();

    ANTLR3_INPUT_STREAM_struct* m_input = nullptr;
    FormulaLexer_Ctx_struct* m_lexer = nullptr;
    ANTLR3_COMMON_TOKEN_STREAM_struct* m_tokens = nullptr;
    FormulaParser_Ctx_struct* m_parser = nullptr;
    ANTLR3_BASE_TREE_struct* m_tree = nullptr;
    unsigned m_lexicalErrors = 0;
    unsigned m_syntaxErrors = 0;
};

} // namespace Zorvik::Math
