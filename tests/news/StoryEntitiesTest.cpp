/*
 * Tests the small model types of a news story: typed links, change notices, the text taken out of
 * a story's HTML and the wording of service errors. The link, HTML and error tests run tables of
 * inputs and compare each answer with its row. The notice test instead follows a flag change from
 * the notifier to the metadata or header registered under a suid, and from there to a recorder
 * that writes down what it was told. Its steps share that recorder, so the expected event counts
 * build on one another until the list is cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Utils/F2NewsHTMLToTextConverter.h"
#include "src/news/Utils/F2NewsServiceError.h"

namespace {

using platform::Value;

// A link counts as a kind only when the type name matches with its case and the content has the
// right form. In these rows people, graphic and photo need a number, video and audio a dictionary
// with a numeric id, and the others text. So "people" with 42 gives "42", while "people" with "42"
// is no link at all.
TEST(NewsStoryLinkTest, TypeNeedsExactNameAndKindOfContent) {
    struct Case {
        const char* type;
        Value content;
        const char* kind;                  // which test answers yes; "" none
        std::optional<std::string> text;  // that type's text
    };
    // Numbers come back as whole-number text: the photo content 9.0 must read "9", not "9.0". A
    // video dictionary without an id, or with the id as text, fails just like content of the wrong
    // type.
    const Case cases[] = {
        {"function", "IBM US Equity DES", "function", "IBM US Equity DES"},
        {"Function", "IBM US Equity DES", "", std::nullopt},
        {"story", "S1", "story", "S1"},
        {"people", 42, "people", "42"},
        {"people", "42", "", std::nullopt},
        {"graphic", 17, "graphic", "17"},
        {"document", "DOC-1", "document", "DOC-1"},
        {"website", "https://x.test/", "website", "https://x.test/"},
        {"photo", 9.0, "photo", "9"},
        {"video", Value::dictionary({{"id", 555}}), "video", "555"},
        {"video", Value::dictionary({{"id", "555"}}), "", std::nullopt},
        {"video", Value::dictionary({}), "", std::nullopt},
        {"audio", Value::dictionary({{"id", 7}}), "audio", "7"},
        {"company", "IBM US", "company", "IBM US"},
        {"company", 5, "", std::nullopt},
    };
    for (const auto& c : cases) {
        // The rows share the same expectations below, so the trace is what tells which type and
        // content failed.
        SCOPED_TRACE(std::string(c.type) + " " + c.content.description());
        F2NewsStoryLink link;
        link.contentType = c.type;
        link.content = c.content;
        // Each row asks all ten kinds, which also proves that the nine others say no and give no
        // text.
        const std::vector<std::pair<std::string, std::pair<bool, std::optional<std::string>>>> seen = {
            {"function", {link.isFunctionLink(), link.functionLinkAsString()}},
            {"story", {link.isStoryLink(), link.storyLinkAsString()}},
            {"people", {link.isPeopleLink(), link.peopleLinkAsString()}},
            {"graphic", {link.isGraphicLink(), link.graphicLinkAsString()}},
            {"document", {link.isDocumentLink(), link.documentLinkAsString()}},
            {"website", {link.isWebsiteLink(), link.websiteLinkAsString()}},
            {"photo", {link.isPhotoLink(), link.photoLinkAsString()}},
            {"video", {link.isVideoLink(), link.videoLinkAsString()}},
            {"audio", {link.isAudioLink(), link.audioLinkAsString()}},
            {"company", {link.isCompanyLink(), link.companyLinkAsString()}},
        };
        for (const auto& [kind, answer] : seen) {
            // The comparison is by text because kind is a std::string. A row with "" matches none
            // of the ten names, so ten negative answers are expected.
            const bool expected = kind == c.kind;
            EXPECT_EQ(answer.first, expected) << kind;
            EXPECT_EQ(answer.second, expected ? c.text : std::nullopt) << kind;
        }
    }

    F2NewsStoryLink people;
    people.contentType = "people";
    people.content = 42;
    people.tagId = "t1";
    // Turning a link into a function link replaces its type and content in place but leaves the
    // tagId, so the link still belongs to the same tag in the story.
    people.makeFunctionLink("ABC");
    EXPECT_TRUE(people.isFunctionLink());
    EXPECT_EQ(people.functionLinkAsString(), "ABC");
    EXPECT_EQ(people.tagId, "t1");
    EXPECT_FALSE(people.isPeopleLink());

    // An attachment left at its defaults has no usable document id; one with "D1" filled in has.
    EXPECT_FALSE(F2NewsStoryAttachment{}.hasValidDocId());
    EXPECT_TRUE((F2NewsStoryAttachment{0, "D1", "pdf", "", ""}).hasValidDocId());
}

// Records what the story, metadata and header tell.
class NewsEntityRecorder : public platform::Object,
                           public F2NewsStoryObserver,
                           public F2NewsStoryHeaderObserver {
public:
    // The constructor is private, so std::make_shared could not reach it; new is called inside the
    // class instead. A shared pointer is needed because the recorder is handed to addObserver that
    // way.
    static std::shared_ptr<NewsEntityRecorder> create() { return std::shared_ptr<NewsEntityRecorder>(new NewsEntityRecorder()); }
    // Notices in order of arrival. Story and header events share one list, so a single comparison
    // checks content, order and count.
    std::vector<std::string> events;
    void storyDidChange(F2NewsStory& story) override { events.push_back("story " + story.suid); }
    void storyHeaderDidUpdate(F2NewsStoryHeaderProtocol& header) override {
        // The flags are read while the notice is being delivered, so the text shows the header's
        // state at that moment and proves that the flag was set before observers were told.
        events.push_back("header " + header.link() + (header.isRead() ? " read" : "") + (header.isDownloaded() ? " downloaded" : ""));
    }

private:
    NewsEntityRecorder() = default;
};

TEST(NewsStoryEntitiesTest, StateChangesReachObserversThroughTheNotifierOnly) {
    auto notifier = F2NewsStoryStateNotifier::create();
    auto recorder = NewsEntityRecorder::create();

    auto story = F2NewsStory::create();
    story->suid = "S1";
    auto oldMetadata = F2NewsStoryMetadata::create();
    // Setting the metadata also makes the story listen to it. A change then travels from the
    // notifier to the metadata, on to the story and from there to the recorder.
    story->setMetadata(oldMetadata);
    story->setMetadata(oldMetadata);  // again: still one registration
    story->addObserver(recorder);
    notifier->addObserver(oldMetadata, "S1");
    // One change must give exactly one event. A second registration from the repeated setMetadata
    // would show up here as "story S1" twice.
    notifier->notifyObserversOfBookmarkedStatusChange("S1", true);
    EXPECT_TRUE(oldMetadata->isBookmarked);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"story S1"});

    // Replacing the metadata moves the story's registration.
    auto newMetadata = F2NewsStoryMetadata::create();
    story->setMetadata(newMetadata);
    notifier->notifyObserversOfBookmarkedStatusChange("S1", false);
    // The old metadata is still registered with the notifier under S1, so its flag does change.
    // The story no longer listens to it, which is why the count stays at 1.
    EXPECT_FALSE(oldMetadata->isBookmarked);
    EXPECT_EQ(recorder->events.size(), 1u);
    // Giving metadata to a story does not register it with the notifier: the notice just above
    // reached no story. It takes this separate call before changes of S1 arrive again.
    notifier->addObserver(newMetadata, "S1");
    notifier->notifyObserversOfBookmarkedStatusChange("S1", true);
    EXPECT_EQ(recorder->events.size(), 2u);

    // A header hears read and downloaded changes of its suid only, once per registration.
    auto header = F2NewsStoryHeader::create();
    header->setLink("S2");
    header->addObserver(recorder);
    notifier->addObserver(header, "S2");
    notifier->addObserver(header, "S2");
    recorder->events.clear();
    header->setIsRead(true);  // a plain assignment tells nobody
    // Back to unread, so the word "read" in the first event below can only come from the notifier.
    header->setIsRead(false);
    // Neither of these two notices may reach the recorder: the header is registered under S2, not
    // S1, and it does not pass on bookmark changes.
    notifier->notifyObserversOfReadStatusChange("S1", true);
    notifier->notifyObserversOfBookmarkedStatusChange("S2", true);
    notifier->notifyObserversOfReadStatusChange("S2", true);
    notifier->notifyObserversOfDownloadedStatusChange("S2", true);
    // Two notices, two events, although the header was registered twice. The second one still says
    // "read" because the flags add up on the same header.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"header S2 read", "header S2 read downloaded"}));

    // Observers that went away are skipped.
    header.reset();
    // The notifier must not keep the header alive: if it did, this change would add a third event.
    notifier->notifyObserversOfReadStatusChange("S2", false);
    EXPECT_EQ(recorder->events.size(), 2u);

    // Metadata without a timestamp has no date text at all, rather than the text of some default
    // date.
    EXPECT_EQ(F2NewsStoryMetadata::create()->publicationDateString(), std::nullopt);
}

TEST(NewsHTMLToTextTest, TextOfStorySectionsOnly) {
    // Only text directly in a storySection div or in inline tags inside it counts; a div nested in
    // the section is left out. Leading white space goes, including the no-break space \xC2\xA0,
    // and sections are joined with nothing between them: "One two" and "three" give "One
    // twothree". An entity such as &eacute; ends the text where it stands, leaving "caf", and one
    // declared by the document itself is not replaced by its value. When no text is found the
    // answer is nullopt, not "".
    const struct {
        const char* html;
        std::optional<std::string> text;
    } cases[] = {
        {"<div class=\"storySection\">  Hello<div>x</div></div>", "Hello"},
        {"<html><body><p>no section</p></body></html>", std::nullopt},
        {"<div><div class=\"storySection\">One <b>two</b></div><div>out</div><div class=\"storySection\">three</div></div>",
         "One twothree"},
        {"<div class=\"storySection\">\n\t\xC2\xA0 Lead <div><div>deep</div>mid</div>tail</div>", "Lead tail"},
        // Not well-formed: the text before the first error (the end tag that does not match) is kept.
        {"<div class=\"storySection\">kept <br> too</div><div class=\"storySection\">lost</div>", "kept  too"},
        {"<div class=\"storySection\">caf&eacute;</div>", "caf"},
        {"<!DOCTYPE html [<!ENTITY x \"boom\">]><div class=\"storySection\">&x;</div>", std::nullopt},
        {"<!DOCTYPE html>\n<html><body><div class=\"storySection\">Lead</div></body></html>", "Lead"},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        // A new converter for each row, so no text or parser state can carry over from the row
        // before.
        EXPECT_EQ(F2NewsHTMLToTextConverter().textFromHTML(c.html), c.text);
    }
    auto story = F2NewsStory::create();
    story->body = "<div class=\"storySection\">Body</div>";
    // The story's bodyContent gives the converted section text, while body keeps the HTML.
    EXPECT_EQ(story->bodyContent(), "Body");
}

TEST(NewsServiceErrorTest, MessagesByCodeAndServerErrorCode) {
    auto withCode = [](std::int64_t code, Value info) { return platform::Error("d", code, std::move(info)); };
    // The server's own code sits two levels deep in the error's info, under "ErrorResponse" and
    // then "code".
    auto serverCode = [](int code) { return Value::dictionary({{"ErrorResponse", Value::dictionary({{"code", code}})}}); };
    // The server's code counts only when the error's own code is 0. That is why 20 gives "Security
    // Not Supported" with code 0 but the general text with code 2. A server code without a text of
    // its own, such as 3, and missing info also fall back to the general text.
    const struct {
        platform::Error error;
        const char* text;
    } cases[] = {
        {withCode(1, {}), "The headlines could not be downloaded due to network connectivity problems"},
        {withCode(0, serverCode(19)), "Security Not Supported"},
        {withCode(0, serverCode(20)), "Security Not Supported"},
        {withCode(0, serverCode(17)), "Invalid search term"},
        {withCode(0, serverCode(12)), "Invalid operation for multiple ticker lists."},
        {withCode(0, serverCode(3)), "Headlines unavailable"},
        {withCode(0, {}), "Headlines unavailable"},
        {withCode(2, serverCode(20)), "Headlines unavailable"},
    };
    for (const auto& c : cases) EXPECT_EQ(F2NewsServiceError::errorMessage(c.error), c.text);
}

}  // namespace
