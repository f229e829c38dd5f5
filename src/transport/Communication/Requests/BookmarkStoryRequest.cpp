/*
 * Builds the bookmark message for the news service and the text cookie that identifies the request
 * when it is replayed. The cookie is written from the story id and the delete flag and read back
 * by a static parser, so both sides must agree on the separator and on "YES". Tags go into the
 * message body but not into the cookie.
 */
#include "src/transport/Communication/Requests/BookmarkStoryRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// The parser steps over this with a fixed 3, so a separator of another length needs that offset
// changed too.
constexpr const char* kBookmarkCookieSeparator = "___";

}  // namespace

std::shared_ptr<BookmarkStoryRequest> BookmarkStoryRequest::create(const std::string& storyId, bool isDelete) {
    return std::shared_ptr<BookmarkStoryRequest>(new BookmarkStoryRequest(storyId, isDelete));
}

BookmarkStoryRequest::BookmarkStoryRequest(std::string storyId, bool isDelete)
    : mStoryId(std::move(storyId)), mDelete(isDelete) {}

BookmarkStoryRequest::~BookmarkStoryRequest() = default;

std::string BookmarkStoryRequest::getBookmarkPersistentRequestType() { return "BookmarkStoryRequest"; }

bool BookmarkStoryRequest::getRequestParametersFromCookie(const std::string& cookie, std::string& storyId,
                                                          bool& isDelete) {
    const std::size_t at = cookie.find(kBookmarkCookieSeparator);
    if (at == std::string::npos) {
        storyId = cookie;
        isDelete = false;
        return false;
    }
    storyId = cookie.substr(0, at);
    // For "ABC___YES" the separator is at 3 and the comparison starts at 6. An empty rest is a
    // valid start and gives false.
    isDelete = cookie.compare(at + 3, std::string::npos, "YES") == 0;
    return true;
}

std::shared_ptr<Response> BookmarkStoryRequest::createResponse() const {
    return GenericResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> BookmarkStoryRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = TransactionServerRequest::createByteBuffer(22);
    body->put("CMD|").putLengthPrepended("BKMK_STORY", "|").put('|');
    body->put("SUID|").putLengthPrepended(mStoryId, "|").put('|');
    // Setting a bookmark is expressed by the absence of a DELETE field, not by a "NO"; two tags
    // give two TAG fields.
    if (mDelete) {
        body->put("DELETE|").putLengthPrepended("YES", "|").put('|');
    } else {
        for (const auto& tag : mTags) body->put("TAG|").putLengthPrepended(tag, "|").put('|');
    }
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}

std::string BookmarkStoryRequest::getPersistentRequestType() const { return getBookmarkPersistentRequestType(); }

std::string BookmarkStoryRequest::getPersistentRequestCookie() const {
    return mStoryId + kBookmarkCookieSeparator + (mDelete ? "YES" : "NO");
}
