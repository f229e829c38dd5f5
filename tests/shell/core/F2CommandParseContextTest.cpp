/*
 * Drives a token cursor that keeps a position and one error slot, through single-token calls,
 * multi-token scans and backtracking. Matching ignores case, yet results come back as the tokens
 * were written. Each scan case gets a fresh context and checks result, final position and error
 * text together, because a failing scan may still move the position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/shell/core/Commands/F2CommandParseContext.h"

namespace {

using Strings = std::vector<std::string>;
using Opt = std::optional<std::string>;

// Turns an absent error into a plain text, so that the scan table can compare success and failure
// through one string field.
std::string reason(const F2CommandParseContext& context) {
    return context.error() ? context.error()->reason : std::string("<none>");
}

TEST(F2CommandParseContext, ConsumingRecordsTheFirstErrorOnly) {
    F2CommandParseContext context(Strings{"FLT", "BA", "117"});
    EXPECT_EQ(context.peek(), Opt("FLT"));
    EXPECT_EQ(context.peek(2), Opt("117"));
    EXPECT_EQ(context.peek(3), std::nullopt);
    EXPECT_EQ(context.safeConsume("flt"), Opt("FLT"));
    // The mismatch leaves the position at 1, on BA, as the error text and the successful skip
    // further down both show.
    EXPECT_EQ(context.safeConsume("XX"), std::nullopt);
    EXPECT_EQ(reason(context), "Expected:XX got:BA at token 1");
    EXPECT_EQ(context.error()->name, "Parsing failed");
    // An earlier error fails later consumption too, and keeps its reason.
    EXPECT_EQ(context.safeConsume("BA"), std::nullopt);
    EXPECT_FALSE(context.safeEndOfInput());
    EXPECT_EQ(reason(context), "Expected:XX got:BA at token 1");
    // Clearing the error is enough to carry on: the failed calls consumed nothing, so BA is still
    // the next token.
    context.setError(std::nullopt);
    EXPECT_TRUE(context.safeSkip("ba"));
    // Unlike safeConsume, a skip that finds another word is no error: it returns false and leaves
    // 117 in place for the next call.
    EXPECT_FALSE(context.safeSkip("ba"));
    EXPECT_EQ(context.safeConsume(), Opt("117"));
    EXPECT_TRUE(context.isEof());
    EXPECT_FALSE(context.safeSkip("x"));
    EXPECT_EQ(context.error(), std::nullopt);
    EXPECT_EQ(context.safeConsume(), std::nullopt);
    // Position 3 equals the token count, which is how the end of input appears in messages.
    EXPECT_EQ(reason(context), "Expected:<ANY> got:EOF at 3");
}

TEST(F2CommandParseContext, ScansStopAtWordsOrEnd) {
    struct Case {
        Strings tokens;
        std::function<Opt(F2CommandParseContext&)> scan;
        Opt expected;
        // Position expected after the scan, checked for failures as well as successes.
        unsigned endState;
        const char* error;
    };
    // A stop word is left unconsumed: "a b TO c" scanned until "to" gives "a b" and ends at 2, on
    // TO. When it comes first there is nothing to return, and the error names token 0 although the
    // position ends at 2. The number given to safeConsumeUntilOrEofIn keeps that many tokens back
    // from the end: three tokens with 1 stop at 3 - 1 = 2. A failed repeat stays after its
    // matches, here at 1.
    const Case cases[] = {
        {{"a", "b", "TO", "c"}, [](auto& c) { return c.safeConsumeUntil("to"); }, Opt("a b"), 2, "<none>"},
        {{"to", "b"}, [](auto& c) { return c.safeConsumeUntil("to"); }, std::nullopt, 2, "Unexpected token:to at 0"},
        {{"a", "b"}, [](auto& c) { return c.safeConsumeUntil("to"); }, std::nullopt, 2, "Expected:<ANY> got:EOF at 2"},
        {{"a", "b", "x", "y"}, [](auto& c) { return c.safeConsumeUntilTokens({"Y", "X"}); }, Opt("a b"), 2, "<none>"},
        {{"a", "b"}, [](auto& c) { return c.safeConsumeUntilTokens({"x"}); }, std::nullopt, 2, "Expected:<ANY> got:EOF at 2"},
        {{"a", "b", "c"}, [](auto& c) { return c.safeConsumeUntilEofOr("x"); }, Opt("a b c"), 3, "<none>"},
        {{"a", "b", "c"}, [](auto& c) { return c.safeConsumeUntilOrEofIn("x", 1); }, Opt("a b"), 2, "<none>"},
        {{"a", "x", "c"}, [](auto& c) { return c.safeConsumeUntilEofOr("X"); }, Opt("a"), 1, "<none>"},
        {{"x", "c"}, [](auto& c) { return c.safeConsumeUntilEofOr("X"); }, std::nullopt, 2, "Unexpected token:X at 0"},
        {{}, [](auto& c) { return c.safeConsumeUntilEofOr("X"); }, std::nullopt, 0, "Unexpected EOF at 0"},
        {{"a"}, [](auto& c) { return c.safeConsumeUntilOrEofIn("x", 1); }, std::nullopt, 1, "Unexpected EOF at 0"},
        {{"a", "b"}, [](auto& c) { return c.safeConsumeUntilEof(); }, Opt("a b"), 2, "<none>"},
        {{}, [](auto& c) { return c.safeConsumeUntilEof(); }, std::nullopt, 0, "Unexpected EOF at 0"},
        {{"N", "n", "x"}, [](auto& c) { return c.safeConsumeRepeat("n", 2); }, Opt("N n"), 2, "<none>"},
        {{"N", "x"}, [](auto& c) { return c.safeConsumeRepeat("n", 2); }, std::nullopt, 1, "Expected:n got:x at token 1"},
    };
    for (const auto& c : cases) {
        F2CommandParseContext context(c.tokens);
        SCOPED_TRACE(testing::PrintToString(c.tokens));
        EXPECT_EQ(c.scan(context), c.expected);
        EXPECT_EQ(context.state(), c.endState);
        EXPECT_EQ(reason(context), c.error);
    }
}

TEST(F2CommandParseContext, BacktrackingRestoresThePosition) {
    F2CommandParseContext context(Strings{"a", "b"});
    const auto mark = context.state();
    context.safeConsume();
    // The double negative expects true: one of the two tokens is still left, so no error is
    // raised.
    EXPECT_FALSE(context.safeRaiseErrorIfEOF("z") == false);
    context.safeConsume();
    EXPECT_FALSE(context.safeRaiseErrorIfEOF("z"));
    EXPECT_EQ(reason(context), "Expected:z got:EOF at 2");
    // Position and error are both put back here, the position to the saved mark and the error to
    // none, before the first token is read again.
    context.setState(mark);
    context.setError(std::nullopt);
    EXPECT_EQ(context.peek(), Opt("a"));
}

}  // namespace
