// The formula language of skins: numbers, parameters, calls and operators, parsed
// into trees whose operator tokens are the roots of their operands. The token types are
// fixed by FormulaTokenTypes.tokens (the tool would number them alphabetically); where two
// lexer rules match the same text, the rule written first wins.
grammar Formula;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
    tokenVocab = FormulaTokenTypes;
}

tokens {
    PARAM;
    NEGATE;
}

expression
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

// "^" is left-associative, and its operands may carry a sign: 2^-2 is 2^(-2).
powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

// A unary operator applies to a primary only: --x is an error, -(-x) is not.
unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | value
    ;

value
    : INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | STRING
    | functionCall
    | parameter
    ;

functionCall
    : IDENT^ '('! (logicalExpression (','! logicalExpression)*)? ')'!
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

// Bytes from 0x20 up, apostrophe and backslash excepted, or an escape sequence.
STRING
    : '\'' (EscapeSequence | ~('\u0000'..'\u001F' | '\'' | '\\'))* '\''
    ;

OR          : '||' | 'or' ;
AND         : '&&' | 'and' ;
EQUALS      : '==' | '=' ;
NOTEQUALS   : '!=' | '<>' ;
LTH         : '<' ;
LTEQ        : '<=' ;
GT          : '>' ;
GTEQ        : '>=' ;
PLUS        : '+' ;
MINUS       : '-' ;
MULT        : '*' ;
DIV         : '/' ;
MOD         : '%' ;
POW         : '^' ;
NOT         : '!' | 'not' ;

// No sign and no exponent: a minus is the unary operator, and 1e3 is 1 followed by e3.
INTEGER
    : ('0'..'9')+
    ;

FLOAT
    : ('0'..'9')* '.' ('0'..'9')+
    ;

DATETIME
    : '#' (~'#')* '#'
    ;

BOOLEAN
    : 'true' | 'false'
    ;

// The full stop belongs to identifiers, so dotted object ids are one identifier.
IDENT
    : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '0'..'9' | '_' | '$' | '.')*
    ;

fragment EscapeSequence
    : '\\' ('n' | 'r' | 't' | '\'' | '\\' | UnicodeEscape)
    ;

fragment UnicodeEscape
    : 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment HexDigit
    : '0'..'9' | 'a'..'f' | 'A'..'F'
    ;

// One token per byte; the vertical tab is not whitespace.
WS
    : (' ' | '\t' | '\n' | '\u000C' | '\r') { $channel = HIDDEN; }
    ;

// The parser's literal tokens. The token types come from FormulaTokenTypes.tokens, which
// gives the literals their numbers; the tool then leaves their lexer rules to us.
T__31 : '(' ;
T__32 : ')' ;
T__33 : ',' ;
