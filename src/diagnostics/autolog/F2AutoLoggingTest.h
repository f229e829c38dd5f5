#pragma once

#include "src/diagnostics/autolog/AutoLoggingParser.h"

class F2AutoLogging;

// The developer self-test of the rule language: the grammar cases (each parses or is refused as
// expected, with the negation flags of the NOT cases) and, when they all pass, the matching cases
// fed line by line to the rules' trees (time stepped rather than slept). Returns the number of
// failed cases. Rejected cases go to the error sink under the rule name "test".
class F2AutoLoggingTest {
public:
    static int testAllWithAutoLogging(F2AutoLogging& engine);
    static int testAll(const AutoLoggingParser::ErrorSink& sink);
    static int testGrammar(const AutoLoggingParser::ErrorSink& sink);
    static int testMatching(const AutoLoggingParser::ErrorSink& sink);
};
