#include "Zorvik/Math/CFormulaParser.h"

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

// The generated headers define every token name as a macro (EOF included): include them last.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Zorvik::Math {

namespace {

// The enumeration mirrors the grammar's token numbers.
static_assert(int(EFormulaToken::Param) == PARAM && int(EFormulaToken::Negate) == NEGATE);
static_assert(int(EFormulaToken::String) == STRING && int(EFormulaToken::Or) == OR);
static_assert(int(EFormulaToken::And) == AND && int(EFormulaToken::Equals) == EQUALS);
static_assert(int(EFormulaToken::NotEquals) == NOTEQUALS && int(EFormulaToken::Lth) == LTH);
static_assert(int(EFormulaToken::LtEq) == LTEQ && int(EFormulaToken::Gt) == GT);
static_assert(int(EFormulaToken::GtEq) == GTEQ && int(EFormulaToken::Plus) == PLUS);
static_assert(int(EFormulaToken::Minus) == MINUS && int(EFormulaToken::Mult) == MULT);
static_assert(int(EFormulaToken::Div) == DIV && int(EFormulaToken::Mod) == MOD);
static_assert(int(EFormulaToken::Pow) == POW && int(EFormulaToken::Not) == NOT);
static_assert(int(EFormulaToken::Integer) == INTEGER && int(EFormulaToken::Float) == FLOAT);
static_assert(int(EFormulaToken::DateTime) == DATETIME && int(EFormulaToken::Boolean) == BOOLEAN);
static_assert(int(EFormulaToken::Ident) == IDENT && int(EFormulaToken::Whitespace) == WS);
static_assert(int(EFormulaToken::OpenParenthesis) == T__31);
static_assert(int(EFormulaToken::CloseParenthesis) == T__32);
static_assert(int(EFormulaToken::Comma) == T__33);

// Replaces the runtime's display, which writes to the host's standard error; the
// recognizers have counted the error before they call it.
void IgnoreRecognitionError(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*)
{
}

// The deepest nesting of parentheses among the tokens the parser reads: each level the parser
// descends consumes a "(" of its own. Measured on the tokens rather than the text, because a
// string or date the lexer gives up on leaves the parentheses inside it to the parser.
int MeasureNesting(pANTLR3_COMMON_TOKEN_STREAM tokens)
{
    pANTLR3_VECTOR all = tokens->getTokens(tokens);
    int depth = 0;
    int deepest = 0;
    for (ANTLR3_UINT32 i = 0; all != nullptr && i < all->count; ++i) {
        auto* token = static_cast<pANTLR3_COMMON_TOKEN>(all->get(all, i));
        const ANTLR3_UINT32 type = token->getType(token);
        if (type == T__31 && ++depth > deepest)
            deepest = depth;
        else if (type == T__32 && depth > 0)
            --depth;
    }
    return deepest;
}

int MeasureDepth(pANTLR3_BASE_TREE root)
{
    int deepest = 0;
    std::vector<std::pair<pANTLR3_BASE_TREE, int>> pending{{root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > deepest)
            deepest = depth;
        const ANTLR3_UINT32 count = node->getChildCount(node);
        for (ANTLR3_UINT32 i = 0; i < count; ++i) {
            auto* child = static_cast<pANTLR3_BASE_TREE>(node->getChild(node, i));
            if (child != nullptr)
                pending.emplace_back(child, depth + 1);
        }
    }
    return deepest;
}

} // namespace

EFormulaToken CFormulaNode::GetKind() const
{
    return m_tree == nullptr ? EFormulaToken::Invalid : EFormulaToken(m_tree->getType(m_tree));
}

const char* CFormulaNode::GetText() const
{
    if (m_tree == nullptr)
        return nullptr;
    pANTLR3_STRING text = m_tree->getText(m_tree);
    return text == nullptr ? nullptr : reinterpret_cast<const char*>(text->chars);
}

int CFormulaNode::GetChildCount() const
{
    return m_tree == nullptr ? 0 : int(m_tree->getChildCount(m_tree));
}

CFormulaNode CFormulaNode::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return CFormulaNode();
    return CFormulaNode(static_cast<pANTLR3_BASE_TREE>(m_tree->getChild(m_tree, ANTLR3_UINT32(index))));
}

CFormulaParser::~CFormulaParser()
{
    Free();
}

bool CFormulaParser::Parse(const char* text)
{
    Free();
    if (text == nullptr)
        return false;
    const std::size_t length = std::strlen(text);
    if (length > INT_MAX) {
        m_syntaxErrors = 1;
        return false;
    }

    // The stream reads the caller's bytes in place and takes the text as its name.
    auto* bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
    m_input = antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT, ANTLR3_UINT32(length), bytes);
    if (m_input != nullptr)
        m_lexer = FormulaLexerNew(m_input);
    if (m_lexer != nullptr) {
        m_lexer->pLexer->rec->displayRecognitionError = IgnoreRecognitionError;
        m_tokens = antlr3CommonTokenStreamSourceNew(1025, TOKENSOURCE(m_lexer));
    }
    if (m_tokens == nullptr) {
        m_syntaxErrors = 1;
        return false;
    }
    // The whole text is lexed here, before the parser recurses into it.
    if (MeasureNesting(m_tokens) > kMaxNesting) {
        m_lexicalErrors = m_lexer->pLexer->rec->state->errorCount;
        m_syntaxErrors = 1;
        return false;
    }
    m_parser = FormulaParserNew(m_tokens);
    if (m_parser == nullptr) {
        m_syntaxErrors = 1;
        return false;
    }
    m_parser->pParser->rec->displayRecognitionError = IgnoreRecognitionError;

    m_tree = m_parser->expression(m_parser).tree;
    m_lexicalErrors = m_lexer->pLexer->rec->state->errorCount;
    m_syntaxErrors = m_parser->pParser->rec->state->errorCount;
    if (m_syntaxErrors == 0 && (m_tree == nullptr || MeasureDepth(m_tree) > kMaxTreeDepth))
        m_syntaxErrors = 1;
    return m_lexicalErrors == 0 && m_syntaxErrors == 0;
}

void CFormulaParser::Free()
{
    // The tree belongs to the parser, its texts to the input stream: free in that order.
    if (m_parser != nullptr)
        m_parser->free(m_parser);
    if (m_tokens != nullptr)
        m_tokens->free(m_tokens);
    if (m_lexer != nullptr)
        m_lexer->free(m_lexer);
    if (m_input != nullptr)
        m_input->close(m_input);
    m_parser = nullptr;
    m_tokens = nullptr;
    m_lexer = nullptr;
    m_input = nullptr;
    m_tree = nullptr;
    m_lexicalErrors = 0;
    m_syntaxErrors = 0;
}

} // namespace Zorvik::Math
