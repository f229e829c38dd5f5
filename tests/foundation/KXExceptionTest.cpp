#include <gtest/gtest.h>

#include <cstring>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/EOFException.h"
#include "src/foundation/kxcpplib/KXFileSystemException.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"

TEST(KXException, ParsingExceptionJoinsReasonAndDetailOnlyWhenDetailIsGiven) {
    const ParsingException bare("Bad reply", std::string());
    EXPECT_EQ(bare.reason(), "Bad reply");
    EXPECT_EQ(bare.data(), "");
    EXPECT_EQ(bare.position(), -1);

    const ParsingException detailed("Bad reply", std::string("field 3"));
    EXPECT_EQ(detailed.reason(), "Bad reply: field 3");
    EXPECT_STREQ(detailed.what(), "Bad reply: field 3");
    EXPECT_EQ(detailed.position(), -1);

    const ParsingException positioned("Integer expected", "x1|", 3);
    EXPECT_EQ(positioned.reason(), "Integer expected");
    EXPECT_EQ(positioned.data(), "x1|");
    EXPECT_EQ(positioned.position(), 3);
}

TEST(KXException, BackendErrorFromMessageAloneHasCodeMinusOne) {
    EXPECT_EQ(BackendErrorException("No response from server").errorCode(), -1);
    const BackendErrorException coded(17, "Denied");
    EXPECT_EQ(coded.errorCode(), 17);
    EXPECT_EQ(coded.reason(), "Denied");
}

TEST(KXException, EOFIsCaughtAsIOExceptionAndAsKXException) {
    auto caughtAs = [](auto probe) {
        try {
            throw EOFException("End of data");
        } catch (const decltype(probe)& e) {
            return std::string(e.what());
        } catch (...) {
            return std::string("other");
        }
    };
    EXPECT_EQ(caughtAs(IOException("")), "End of data");
    EXPECT_EQ(caughtAs(KXException("")), "End of data");
    EXPECT_EQ(caughtAs(std::exception()), "End of data");
}

TEST(KXException, NoSuchElementHasEmptyWhat) {
    const NoSuchElementException e;
    EXPECT_STREQ(e.what(), "");
    EXPECT_EQ(e.reason(), "");
}

TEST(KXException, CopiesKeepReasonAndExtraFields) {
    const ParsingException original("Integer expected", "-|", 2);
    const ParsingException copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.reason(), "Integer expected");
    EXPECT_EQ(copy.data(), "-|");
    EXPECT_EQ(copy.position(), 2);
    // what() points into the copy's own text, so it outlives the original.
    EXPECT_NE(copy.what(), original.what());
}

TEST(KXException, EveryKindCarriesItsReasonThroughTheBase) {
    auto reasonVia = [](auto&& thrower) {
        try {
            thrower();
        } catch (const KXException& e) {
            return e.reason();
        }
        return std::string("not thrown");
    };
    EXPECT_EQ(reasonVia([] { throw DatabaseAccessException("db"); }), "db");
    EXPECT_EQ(reasonVia([] { throw KXInvalidArgumentException("arg"); }), "arg");
    EXPECT_EQ(reasonVia([] { throw KXFileSystemException("fs"); }), "fs");
    EXPECT_EQ(reasonVia([] { throw ParameterValidationException("param"); }), "param");
    EXPECT_EQ(reasonVia([] { throw BackendErrorException(3, "backend"); }), "backend");
}
