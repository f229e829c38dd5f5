#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/transport/appframe/Request.h"

// Sets or clears the bookmark of a news story on the news service (application 70). It is
// persistent: kept in the persistent request queue until the server answered, and sent again
// after a restart. A replayed result is told apart by its persistent type and cookie (the story
// id and whether it cleared). The reply is a GenericResponse.
class BookmarkStoryRequest : public Request, public std::enable_shared_from_this<BookmarkStoryRequest> {
public:
    static constexpr int APP_ID = 70;

    // `isDelete` true clears the bookmark of the story `storyId` (its "SUID"), false sets it.
    static std::shared_ptr<BookmarkStoryRequest> create(const std::string& storyId, bool isDelete);
    ~BookmarkStoryRequest() override;

    // "BookmarkStoryRequest": the persistent type of every bookmark request.
    static std::string getBookmarkPersistentRequestType();
    // Splits a cookie of getPersistentRequestCookie() at its first "___": the story id before it,
    // delete true exactly when the text after it is "YES". A cookie without "___" gives the whole
    // cookie as the story id and delete false, and returns false (true otherwise).
    static bool getRequestParametersFromCookie(const std::string& cookie, std::string& storyId, bool& isDelete);

    std::shared_ptr<Response> createResponse() const override;
    // The '|'-field body on application 70; empty for a server type other than the gateway's.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return 0; }
    bool isPersistent() const override { return true; }
    std::string getPersistentRequestType() const override;
    // "<story id>___YES" when clearing, "<story id>___NO" when setting.
    std::string getPersistentRequestCookie() const override;

    const std::string& storyId() const { return mStoryId; }
    bool isDelete() const { return mDelete; }
    // Tags go out with a bookmark that is set (not with one cleared). None at creation; set them
    // before the request is started.
    const std::vector<std::string>& tags() const { return mTags; }
    void setTags(std::vector<std::string> tags) { mTags = std::move(tags); }

private:
    BookmarkStoryRequest(std::string storyId, bool isDelete);

    std::string mStoryId;
    bool mDelete;
    std::vector<std::string> mTags;
};
