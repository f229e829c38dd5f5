/*
 * Follows typed text through sanitising and splitting into securities, one mnemonic and tails,
 * then through the questions a command answers and the copies made from it. Matching ignores case,
 * but the parts keep the case they were typed in. The string helpers are tested last, some of them
 * with case sensitivity switched on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandUtils.h"

namespace {

using Strings = std::vector<std::string>;

// One typed text with the parts expected from it; the tails are the tokens that follow the
// mnemonic.
struct ParseCase {
    const char* text;
    Strings tickers;
    const char* mnemonic;
    Strings tails;
};

TEST(F2CommandMaking, SplitsSecuritiesMnemonicAndTails) {
    // Tokens up to a market word such as Equity form a security, and the next token is the
    // mnemonic, so "IBM US Equity NSE" gives one security and NSE. With nothing left over the
    // mnemonic is "Q". Without a market word the first token is the mnemonic, so "AAPL US" gives
    // AAPL with the tail US. A leading word can go either way: NSE before a security stays the
    // mnemonic, whereas DES becomes part of the security.
    const ParseCase cases[] = {
        {"AAPL US Equity", {"AAPL US Equity"}, "Q", {}},
        {"AAPL US EQUITY VOD LN EQUITY", {"AAPL US EQUITY", "VOD LN EQUITY"}, "Q", {}},
        {"AAPL US <EQUITY> DES", {"AAPL US <EQUITY>"}, "DES", {}},
        {"DES", {}, "DES", {}},
        {"NSE AAPL US EQUITY", {}, "NSE", {"AAPL", "US", "EQUITY"}},
        {"AAPL NSE", {}, "AAPL", {"NSE"}},
        {"DES AAPL US EQUITY", {"DES AAPL US EQUITY"}, "Q", {}},
        {"EQUITY", {"EQUITY"}, "Q", {}},
        {"MSG1 /ID 123", {}, "MSG1", {"/ID", "123"}},
        {"fifw des", {}, "des", {}},
        {"FIFWDES", {}, "FIFWDES", {}},
        {"DES<GO>", {}, "DES", {}},
        {"DES <go>", {}, "DES", {}},
        {"aapl us equity", {"aapl us equity"}, "Q", {}},
        {"AAPL US", {}, "AAPL", {"US"}},
        {"NXTW NXTW DES", {}, "NXTW", {"DES"}},
        {"DES <GO> <GO>", {}, "DES", {"<GO>"}},
        {"  VOD LN Equity\tGP  D\n", {"VOD LN Equity"}, "GP", {"D"}},
        {"IBM US Equity NSE", {"IBM US Equity"}, "NSE", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto command = F2Command::commandWithString(c.text);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->tickers(), c.tickers);
        EXPECT_EQ(command->mnemonic(), c.mnemonic);
        EXPECT_EQ(command->tails(), c.tails);
        // The joined tail uses single spaces whatever the typed spacing was, and is an empty
        // string, not an absent one, when there are no tails.
        std::string tail;
        for (const auto& t : c.tails) tail += (tail.empty() ? "" : " ") + t;
        EXPECT_EQ(command->tail(), tail);
        // The original text still has the outer whitespace, prefix word and <GO> that sanitising
        // takes off.
        EXPECT_EQ(command->originalText(), c.text);
    }
}

TEST(F2CommandMaking, TextsWithoutTokensGiveNoCommand) {
    // Prefix and <GO> can use up the whole text, as in "FIFW <GO>"; the result is then null, so
    // callers have to check before using the command.
    for (const char* text : {"", "   ", "FIFW", "NXTW   \n", "<GO>", "FIFW <GO>", "fifw\t<go>"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(F2Command::commandWithString(text), nullptr);
    }
}

TEST(F2CommandMaking, SanitisingAppliesEachStepOnce) {
    // One prefix word and one trailing <GO> come off, along with the spaces around them. The
    // prefix has to be a whole word, so FIFWX stays, and of two <GO> the first remains.
    EXPECT_EQ(F2Command::sanitize("  NXTW   DES <GO>  "), std::optional<std::string>("DES"));
    EXPECT_EQ(F2Command::sanitize("FIFWX"), std::optional<std::string>("FIFWX"));
    EXPECT_EQ(F2Command::sanitize("FIF"), std::optional<std::string>("FIF"));
    EXPECT_EQ(F2Command::sanitize("DES <GO> <GO>"), std::optional<std::string>("DES <GO>"));
}

TEST(F2CommandQuestions, CompareIgnoringCaseAndIndexFromEitherEnd) {
    // Six tokens, indexed 0 to 5: IBM, US, Equity, GP, D, 5Y.
    auto command = F2Command::commandWithString("IBM US Equity GP D 5Y");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->hasMnemonic("gp"));
    EXPECT_TRUE(command->hasAnyMnemonic({"DES", "Gp"}));
    EXPECT_TRUE(command->hasPrefix("ibm us"));
    EXPECT_FALSE(command->hasPrefix("IBM US Equity GP D 5Y and more"));
    EXPECT_TRUE(command->hasSuffix("d 5y"));
    EXPECT_TRUE(command->hasTail("D 5y"));
    EXPECT_TRUE(command->hasLast("5y"));
    EXPECT_TRUE(command->isEqualToString("ibm us equity gp d 5y"));
    EXPECT_EQ(command->ticker(), std::optional<std::string>("IBM US Equity"));
    // Negative indexes count back from the end: -1 is 6 - 1 = 5 and -6 is 0. With -7 the start is
    // passed, which gives no token and an absolute index of -1.
    EXPECT_EQ(command->tokenAtIndex(-1), std::optional<std::string>("5Y"));
    EXPECT_EQ(command->tokenAtIndex(-6), std::optional<std::string>("IBM"));
    EXPECT_EQ(command->tokenAtIndex(-7), std::nullopt);
    EXPECT_EQ(command->tokenAtIndex(6), std::nullopt);
    EXPECT_EQ(command->absoluteIndex(-7), -1);
    EXPECT_TRUE(command->hasTokenAtIndex("equity", 2));
    EXPECT_FALSE(command->hasAnyTokenAtIndex({"x"}, 12));
    // A second argument of -1 reaches the last token. An empty range, or one that runs past the
    // six tokens, gives nothing instead of a shortened text.
    EXPECT_EQ(command->stringFromToken(1, 0), std::nullopt);
    EXPECT_EQ(command->stringFromToken(0, -1), std::optional<std::string>("IBM US Equity GP D 5Y"));
    EXPECT_EQ(command->stringFromToken(3, 9), std::nullopt);

    auto bare = F2Command::commandWithString("DES");
    EXPECT_EQ(bare->last(), std::nullopt);
    EXPECT_EQ(bare->ticker(), std::nullopt);
    EXPECT_FALSE(bare->hasCompanyParameter());
    EXPECT_TRUE(F2Command::commandWithString("SRCH COMPANY:ACME")->hasCompanyParameter());
}

TEST(F2CommandCopies, ReplacingTheMnemonicCopiesOnlyWhenItChanges) {
    auto command = F2Command::commandWithString("AAPL US Equity DES", platform::Value::dictionary({{"k", 1}}),
                                                {"DES"});
    command->setIsFromNotification(true);
    // The first argument is the mnemonic to replace. The command has DES, not GP, so the same
    // object comes back; replacing DES by "des" counts as no change either.
    EXPECT_EQ(command->commandByReplacingMnemonic("GP", "DES"), command);
    EXPECT_EQ(command->commandByReplacingMnemonic("DES", "des"), command);
    auto replaced = command->commandByReplacingMnemonic("des", "GP");
    ASSERT_NE(replaced, command);
    EXPECT_EQ(replaced->mnemonic(), "GP");
    // The copy's text is not rewritten, so it still says DES while the mnemonic is GP. Parsing
    // that text again would lose the replacement.
    EXPECT_EQ(replaced->text(), "AAPL US Equity DES");
    EXPECT_EQ(replaced->tickers(), command->tickers());
    EXPECT_TRUE(replaced->isFromNotification());
    EXPECT_EQ(replaced->metadata(), command->metadata());
    // Tickers, metadata and the notification flag are carried over, but the copy's list of
    // supported mnemonics is empty.
    EXPECT_TRUE(replaced->supportedMnemonics().empty());
    EXPECT_EQ(command->mnemonic(), "DES");

    auto single = F2Command::createWithMnemonic("MSG");
    EXPECT_EQ(single->text(), "MSG");
    EXPECT_EQ(single->tokens(), Strings{"MSG"});
    EXPECT_TRUE(single->tails().empty());
    // The description contains an address that differs between runs, so just its fixed beginning
    // and its closing part are compared.
    EXPECT_NE(single->description().find(" MSG {MSG}>"), std::string::npos);
    EXPECT_EQ(single->description().rfind("<F2Command:0x", 0), 0u);
}

TEST(F2CommandUtils, ComparisonsAndCaptures) {
    using namespace F2CommandUtils;
    // The last argument asks for case-sensitive comparison. With false, folding also covers
    // accented letters, as in the next check.
    EXPECT_TRUE(isEqualToString("Straße", "STRASSE", true) == false);
    EXPECT_TRUE(isEqualToString("équité", "ÉQUITÉ", false));
    EXPECT_FALSE(isEqualToString("abc", "abd", false));
    EXPECT_FALSE(hasPrefix("ab", "abc", false));
    EXPECT_TRUE(hasSuffix("news <GO>", "<go>", false));
    EXPECT_FALSE(hasSuffix("news <GO>", "<go>", true));
    // Each single whitespace character separates, so two spaces in a row leave an empty token
    // between them.
    EXPECT_EQ(tokenized("a  b\nc"), (Strings{"a", "", "b", "c"}));
    EXPECT_EQ(tail("  DES more words"), std::optional<std::string>("more words"));
    EXPECT_EQ(tail("DES"), std::nullopt);
    EXPECT_EQ(last("one two three  "), std::optional<std::string>("three"));
    EXPECT_EQ(repeatedString("ab", 3), "ababab");
    // A count of 0 still gives the text once, the same as a count of 1 would.
    EXPECT_EQ(repeatedString("ab", 0), "ab");
    EXPECT_EQ(stringByRemovingEncapsulatingAngleBraces("<GO>"), "GO");
    // The braces come off as a pair; a lone opening one is left alone.
    EXPECT_EQ(stringByRemovingEncapsulatingAngleBraces("<GO"), "<GO");
}

}  // namespace
