#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Value.h"

class F2Command;
class F2NewsSearchParameters;
class F2NewsSearchHeadlineListParameters;

// The identity of one headline list, a small dictionary stored on the device inside other stored
// objects: its keys, type constants and numbers are a persistent format (docs/news.md).
// "articleListType" is always there; "ticl", "isCustomPage", "contentType", "mostReadTime",
// "parsekeyable", "requestType" (a news mnemonic number) and "query" (criterion → strings)
// depend on the kind.
namespace F2NewsArticleListId {

inline constexpr const char* F2NewsArticleListIdBookmarksType = "F2NewsArticleListModelBookmarksType";
inline constexpr const char* F2NewsArticleListIdRecentType = "F2NewsArticleListModelRecentType";
inline constexpr const char* F2NewsArticleListIdSecurityType = "F2NewsArticleListModelSecurityType";
inline constexpr const char* F2NewsArticleListIdMyMobileNewsType = "F2NewsMobileNewsPageModelType";
inline constexpr const char* F2NewsGenericArticleListIdType = "F2NewsGenericArticleListModelType";
inline constexpr const char* F2NewsArticleListIdMostReadType = "F2NewsArticleListModelMostReadType";
inline constexpr const char* F2NewsNGoSectionIdType = "F2NewsNGoSectionModelType";
inline constexpr const char* F2NewsNGoPageIdType = "F2NewsNGoPageModelType";

// Builders.
platform::Value F2ArticleListIdForSecurity(const std::string& parsekey);
platform::Value F2ArticleListIdForTopCategory(const std::string& symbol);
platform::Value F2ArticleListIdForMostReadTimeRange(std::uint64_t range);
// The generic id of a news command: its mnemonic's number (FIRST read as FIRS, FTWD stored as
// FIRS, an unknown mnemonic as 0) and, for RSE, RES, MNI, NI, TNI, NH, ERH, STNI and NSE, the
// query of its text. An empty dictionary for no command. A text the command parser refuses gives
// the id without a query (no caller could recover from the refusal); other errors pass on.
platform::Value F2GenericArticleListIdFromCommand(const std::shared_ptr<F2Command>& command);
// The list a typed command stands for, or null.
platform::Value F2ArticleListIdForCommand(const std::shared_ptr<F2Command>& command);
platform::Value F2ArticleListIdForNewsSearchParameters(const F2NewsSearchParameters* parameters);
platform::Value F2ArticleListIdForParameters(const F2NewsSearchHeadlineListParameters& parameters);
platform::Value F2ArticleListIdForResearchParameters(const F2NewsSearchParameters* parameters);
platform::Value F2NewsVelotakeArticleListId();

// Readers (any value is tolerated).
platform::Value F2ArticleListIdQuery(const platform::Value& articleListId);
std::int64_t F2NewsArticleTypeOfArticleListId(const platform::Value& articleListId);
bool F2ArticleListIdIsANewsSearch(const platform::Value& articleListId);
bool F2NewsArticleListIdIsMostRead(const platform::Value& articleListId);
std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParametersForArticleListId(const platform::Value& articleListId);
// Not an id: the query of any command as the command parser reads it (null when unbound).
platform::Value F2CompanyArticleListForCommand(const std::shared_ptr<F2Command>& command);

}  // namespace F2NewsArticleListId
