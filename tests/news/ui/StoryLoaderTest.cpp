/*
 * Checks what a story loader asks for, caches and announces, and how the large summary cell lays
 * out and colours a story. The loader tests talk to a test gateway, and for videos to a media
 * server as well, while a listener writes each callback down as a line of text. Answers arrive
 * later, so these tests wait on that list before they read it, then compare it with the requests
 * the servers recorded. The cell tests need no server: they fill a cell by hand, run its layout
 * and read the frames and texts back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/news/Model/NewsEntities/F2NewsStoryImage.h"
#include "src/news/Model/NewsEntities/F2NewsStoryVideo.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsNetworkImageLoader.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsStoryLoader.h"
#include "src/news/ui/HeadlineList/Views/F2NewsLargeStorySummaryCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/gateway/news/NewsMediaServer.h"
#include "testing/support/TempDir.h"
#include "tests/news/ui/NewsScreenTestSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;

namespace {

// Three kinds of callback end up as text in one list, so a single comparison covers kind, story,
// order and number. The picture itself is dropped, and of an error only the domain is kept: a
// failure reads "fail S-BADURL F2NewsStoryLoader: invalid url", where all after the suid is the
// domain.
struct StoryLoaderEar : platform::Object, F2NewsStoryLoaderObserver {
    void newsStoryLoaderDidLoadStory(F2NewsStoryLoader&, const std::shared_ptr<F2NewsStory>& story) override {
        heard.push_back("story " + story->suid);
    }
    void newsStoryLoaderDidLoadImage(F2NewsStoryLoader&, const std::shared_ptr<platform::ui::Image>&, const std::string& suid) override {
        heard.push_back("image " + suid);
    }
    void newsStoryLoaderDidFailForSuid(F2NewsStoryLoader&, const std::string& suid, const platform::Error& error) override {
        heard.push_back("fail " + suid + " " + error.domain);
    }
    // The list just grows until a test clears it, so a wait on its size counts from the last
    // clear, or from the start of the test.
    std::vector<std::string> heard;
};

class StoryLoaderTest : public NewsScreenTest {
protected:
    // Matches by substring, so a suid that is the beginning of another would count the other's
    // requests too. A request that names the suid twice still counts once.
    std::size_t storyRequests(const std::string& suid) const {
        std::size_t n = 0;
        for (const auto& request : services_->storyRequests())
            if (request.find(suid) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

// The loader keeps no record of fetches in flight or of failures: every call for a story not yet
// cached asks the service, and only a cached story asks nothing.
TEST_F(StoryLoaderTest, AsksForEveryUncachedCallAndNothingOnceCached) {
    auto loader = F2NewsStoryLoader::create(model_->provider);
    auto ear = std::make_shared<StoryLoaderEar>();
    loader->addObserver(ear);

    // No wait stands between these two calls: the second has to be made while the story is not yet
    // cached.
    loader->loadStoryWithSuid("NEWSDEMO0002", false);
    loader->loadStoryWithSuid("NEWSDEMO0002", false);
    // Fatal on failure, because the waits below go on counting from these two lines, to 3 and then
    // to 4.
    ASSERT_TRUE(waitUntil([&] { return ear->heard.size() == 2; }));
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"story NEWSDEMO0002", "story NEWSDEMO0002"}))
        << "both answers are cached and announced";
    EXPECT_EQ(storyRequests("NEWSDEMO0002"), 2u) << "a second call before the answer asks again";

    // A cached story: nothing asked. The answer to a later request on the same connection shows
    // that no request for it went out in between.
    const std::size_t images = services_->imageRequests().size();
    // The picture count above is taken before both calls, so a picture asked for by either would
    // show as a difference. The cached story gives no line of its own: the third line heard
    // belongs to the other story.
    loader->loadStoryWithSuid("NEWSDEMO0002", true);
    loader->loadStoryWithSuid(testgateway::NewsServices::kMarketStorySuid, false);
    ASSERT_TRUE(waitUntil([&] { return ear->heard.size() == 3; }));
    EXPECT_EQ(ear->heard.back(), std::string("story ") + testgateway::NewsServices::kMarketStorySuid);
    EXPECT_EQ(storyRequests("NEWSDEMO0002"), 2u) << "a cached story is not fetched again";
    EXPECT_EQ(services_->imageRequests().size(), images) << "nor its picture, nor the other's (image NO)";
    EXPECT_FALSE(loader->newsStoryImageForSuid(testgateway::NewsServices::kMarketStorySuid));

    // A failed story is asked for again on the next call.
    services_->setStoryMode(testgateway::NewsServices::Mode::Error);
    loader->loadStoryWithSuid("NEWSDEMO0003", false);
    ASSERT_TRUE(waitUntil([&] { return ear->heard.size() == 4; }));
    // rfind with position 0 can match at the very start only, so this is a "starts with" test and
    // leaves the error's domain open.
    EXPECT_EQ(ear->heard.back().rfind("fail NEWSDEMO0003", 0), 0u);
    services_->setStoryMode(testgateway::NewsServices::Mode::Answer);
    loader->loadStoryWithSuid("NEWSDEMO0003", false);
    // Waits on the loader's cache instead of the heard list, since the cached story is what a
    // later call would find.
    EXPECT_TRUE(waitUntil([&] { return loader->newsStoryForSuid("NEWSDEMO0003") != nullptr; }))
        << "the call right after a failure fetches the story";
}

// One cell goes through all the states in turn: no picture, a picture, body texts, reuse. Each
// step starts from what the last one left, so moving a step changes what the later ones measure.
TEST(LargeStorySummaryCell, GeometryWithAndWithoutAPicture) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto cell = F2NewsLargeStorySummaryCell::create();
    cell->setFrame({0, 0, 703, 200});
    auto info = article("S1", false, "Short");
    // Set before updateCell, so the cell has a badge to show and the author line can be measured
    // from the badge's right edge.
    std::static_pointer_cast<F2NewsStoryHeader>(info->header())->setIsMarketMover(true);
    cell->updateCell(info);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->titleLabel()->frame().origin.x, 10) << "no picture: the title starts at 10";
    EXPECT_EQ(cell->storyImageView()->frame().size.width, 0);
    EXPECT_EQ(cell->authorLabel()->frame().origin.x,
              cell->badgeView()->frame().origin.x + cell->badgeView()->frame().size.width + 5) << "5 points after the badge";

    // The 400 by 240 picture is shown at half size, 200 by 120, with its corner at 10, 10. The
    // title then starts 10 after it: 10 + 200 + 10 = 220.
    cell->updateImage(platform::ui::Image::create(400, 240));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->storyImageView()->frame(), (platform::ui::Rect{10, 10, 200, 120}));
    EXPECT_EQ(cell->titleLabel()->frame().origin.x, 220);
    // The picture ends at 10 + 120 = 130 and the body starts 7 below it, the same 7 that the
    // height check further down counts as the text's upper margin.
    EXPECT_EQ(cell->bodyLabel()->frame().origin.y, 137);

    auto story = F2NewsStory::create();
    story->body = "<div class=\"storySection\">" + std::string(2000, 'a') + "</div>";
    // Makes sure the source is well over the limit; otherwise a label with 500 characters would
    // say nothing about a cut.
    ASSERT_GT(story->bodyContent().value_or("").size(), 1000u);
    cell->updateBody(story);
    EXPECT_EQ(cell->bodyLabel()->text().size(), 500u);
    // Justified paragraphs with 2 points between lines, in the label's amber; black when highlighted.
    ASSERT_TRUE(cell->bodyLabel()->normalAttributedText());
    EXPECT_EQ(cell->bodyLabel()->normalAttributedText()->lineSpacing, 2);
    EXPECT_EQ(cell->bodyLabel()->textAlignment(), platform::ui::TextAlignment::Justified);
    ASSERT_TRUE(cell->bodyLabel()->highlightedAttributedText());
    // Guards the read of runs[0] below, which would be out of range on an empty list.
    ASSERT_FALSE(cell->bodyLabel()->highlightedAttributedText()->runs.empty());
    EXPECT_EQ(cell->bodyLabel()->highlightedAttributedText()->runs[0].attributes.color, platform::ui::Color::black());
    // The cut counts characters, not bytes: 600 two-byte letters give 500 letters.
    auto accented = F2NewsStory::create();
    std::string letters;
    for (int i = 0; i < 600; ++i) letters += "\xC3\xA9";
    accented->body = "<div class=\"storySection\">" + letters + "</div>";
    cell->updateBody(accented);
    // size() counts bytes: 500 letters of two bytes each make 1000. A cut at 500 bytes would have
    // left 250 letters.
    EXPECT_EQ(cell->bodyLabel()->text().size(), 1000u);
    // A body written as a whole HTML document shows its text too.
    auto document = F2NewsStory::create();
    document->body = "<!DOCTYPE html>\n<html><body><div class=\"storySection\">Rates rise</div></body></html>";
    cell->updateBody(document);
    EXPECT_EQ(cell->bodyLabel()->text(), "Rates rise");
    // Puts the long text back, because the layout further down measures the label of this cell,
    // while the height function is handed the story directly.
    cell->updateBody(story);
    const double withBody = F2NewsLargeStorySummaryCell::cellHeightForWidth(703, info->header().get(), story, nullptr);
    const double without = F2NewsLargeStorySummaryCell::cellHeightForWidth(703, info->header().get(), nullptr, nullptr);
    // With text the row gains 7 above it, up to 70 of text and 10 below, 87 in all; without text
    // it has 10. The gain is at most 87 - 10 = 77, and 0.001 allows for rounding.
    EXPECT_LE(withBody - without, 7 + 70 + 10 - 10 + 0.001) << "the text adds at most 70 and its margins (10 without it)";
    // The height is worked out from the picture the cell holds now, so that the frame and the
    // contents laid out in it agree.
    cell->setFrame({0, 0, 703, F2NewsLargeStorySummaryCell::cellHeightForWidth(703, info->header().get(), story,
                                                                                cell->storyImageView()->image())});
    cell->layoutIfNeeded();
    EXPECT_GE(cell->bodyLabel()->frame().height(), cell->bodyLabel()->font().lineHeight()) << "the row has room for the text";
    // A picture of 1 by 1 still needs the whole picture area: the lower edge at 130 and 10 below
    // it make at least 140.
    EXPECT_GE(F2NewsLargeStorySummaryCell::cellHeightForWidth(703, info->header().get(), nullptr, platform::ui::Image::create(1, 1)), 130 + 10);

    cell->prepareForReuse();
    EXPECT_TRUE(cell->titleLabel()->text().empty());
    EXPECT_TRUE(cell->bodyLabel()->text().empty());
    EXPECT_FALSE(cell->storyImageView()->image());
    EXPECT_FALSE(cell->showsBadge());
}

// The badge (green for a market mover, over the exclusive one), the author line after it or at the
// title's edge, and the title's colour for read and unread stories; reuse empties the author line.
TEST(LargeStorySummaryCell, BadgeAuthorLineAndTitleColourFollowTheStory) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    const struct {
        // The first case sets both marks to show which badge wins, the second is exclusive and
        // read, and the third has no mark. A null badge means that none is expected.
        bool mover, exclusive, read;
        const char* badge;
        platform::ui::Color title;
    } cases[] = {
        {true, true, false, "images/news_kx_story_badge_green.png", UIColorF2Theme::F2gray5()},
        {false, true, true, "images/news_kx_story_badge.png", UIColorF2Theme::F2gray3()},
        {false, false, false, nullptr, UIColorF2Theme::F2gray5()},
    };
    for (const auto& c : cases) {
        // A new cell for each case, so no badge or colour can be left over from the case before.
        auto cell = F2NewsLargeStorySummaryCell::create();
        cell->setFrame({0, 0, 703, 200});
        auto info = article("S1", false, "Short");
        auto header = std::static_pointer_cast<F2NewsStoryHeader>(info->header());
        header->setIsMarketMover(c.mover);
        header->setIsKestrolanNewsExclusive(c.exclusive);
        header->setIsRead(c.read);
        cell->updateCell(info);
        cell->layoutIfNeeded();
        // In the third case the badge streamed here is null; a gtest message writes a null pointer
        // as (null).
        EXPECT_EQ(cell->titleLabel()->textColor(), c.title) << c.badge;
        EXPECT_EQ(cell->showsBadge(), c.badge != nullptr);
        const auto& author = cell->authorLabel()->frame();
        if (c.badge) {
            EXPECT_EQ(cell->badgeView()->image(), platform::ui::Image::named(c.badge));
            EXPECT_EQ(author.origin.x, cell->badgeView()->frame().maxX() + 5);
        } else {
            EXPECT_TRUE(cell->badgeView()->isHidden());
            EXPECT_EQ(author.origin.x, cell->titleLabel()->frame().origin.x) << "no badge: the line starts under the title";
        }
        EXPECT_EQ(cell->authorLabel()->text(), "KXN");
        cell->prepareForReuse();
        EXPECT_TRUE(cell->authorLabel()->text().empty());
    }
}

namespace {

// The large row's picture: a story's first picture over the gateway, or for a story with videos
// only, the video description, then its thumbnail.
class VideoThumbnailTest : public StoryLoaderTest {
protected:
    bool withTransactionLayer() const override { return true; }
    // The media server has to be running before its address is read, and the CA file has to be
    // written before its path is handed on. All of this comes before the base set-up, so whatever
    // that builds finds the settings in place.
    void SetUp() override {
        media_ = testgateway::NewsMediaServer::create();
        media_->start();
        const std::string caFile = (dir_.path() / "ca.pem").string();
        media_->writeCaFile(caFile);
        F2NewsMediaServiceSettings::setMediaCaFile(caFile);
        F2NewsMediaServiceSettings::setVideoServiceBaseUrl(media_->baseUrl());
        StoryLoaderTest::SetUp();
    }
    // The base goes down first, while the media server still answers; the server stops last. The
    // settings are reached through static calls and would outlive this fixture, so they are reset
    // for the next test.
    void TearDown() override {
        StoryLoaderTest::TearDown();
        F2NewsMediaServiceSettings::resetForTesting();
        media_->stop();
    }
    // An empty video id gives a story with neither pictures nor videos. Pictures are left to the
    // caller in both cases.
    static std::shared_ptr<F2NewsStory> storyWithVideo(const std::string& suid, const std::string& videoId) {
        auto story = F2NewsStory::create();
        story->suid = suid;
        if (!videoId.empty()) story->videos.push_back(F2NewsStoryVideo{videoId, "mp4", "", "v1"});
        return story;
    }
    testing_support::TempDir dir_;
    std::shared_ptr<testgateway::NewsMediaServer> media_;
};

}  // namespace

TEST_F(VideoThumbnailTest, AVideoOnlyStoryAsksForItsThumbnailAndReportsBadAddressesAndData) {
    // The third field is the thumbnail's address. The file address is turned down by the story
    // loader itself. The other address names the description of VID-BADURL, which is no picture,
    // so there the error comes from the image loader.
    media_->setVideo("VID-BADURL", {"Bad address", "https://m/v.mp4", "file:///etc/passwd"});
    media_->setVideo("VID-NOTIMAGE", {"Not a picture", "https://m/v.mp4", media_->baseUrl() + "/mobapi/v2/iPhone/media/video/VID-BADURL"});
    auto loader = F2NewsStoryLoader::create(model_->provider, F2NewsNetworkImageLoader::create(model_->urlRequester));
    auto ear = std::make_shared<StoryLoaderEar>();
    loader->addObserver(ear);
    const struct {
        const char* suid;
        const char* video;
        const char* heard;
    } cases[] = {
        {"S-BADURL", "VID-BADURL", "fail S-BADURL F2NewsStoryLoader: invalid url"},
        {"S-NOTIMAGE", "VID-NOTIMAGE", "fail S-NOTIMAGE F2NewsNetworkImageLoader: not an image"},
    };
    for (const auto& c : cases) {
        // The loader and the listener serve both cases, so the list is emptied before each one;
        // the wait below ends at its first new line.
        ear->heard.clear();
        loader->loadFirstAvailableImageForStory(storyWithVideo(c.suid, c.video));
        ASSERT_TRUE(waitUntil([&] { return !ear->heard.empty(); }, 20)) << c.suid;
        EXPECT_EQ(ear->heard, (std::vector<std::string>{c.heard}));
        EXPECT_FALSE(loader->newsStoryImageForSuid(c.suid));
    }
}

// One picture at most: a story with pictures and videos asks for its first picture only, a story
// with neither asks nothing and hears nothing. What was not asked is shown by two later stories of
// the same loader: one whose picture the gateway does not know, one whose video takes two requests
// of the media server one after the other.
TEST_F(VideoThumbnailTest, OnlyTheFirstPictureIsSoughtAndNothingWithoutPicturesOrVideos) {
    // VID-CLIP is registered although it should not be sought: a request for it would be recorded
    // and caught by the check on the media server's list.
    media_->setVideo("VID-CLIP", {"Clip", "https://m/v.mp4", media_->baseUrl() + "/mobapi/v2/iPhone/media/video/VID-CLIP"});
    auto loader = F2NewsStoryLoader::create(model_->provider, F2NewsNetworkImageLoader::create(model_->urlRequester));
    auto ear = std::make_shared<StoryLoaderEar>();
    loader->addObserver(ear);
    const std::string plain = testgateway::NewsServices::kPlainImageId;
    const std::string captioned = testgateway::NewsServices::kCaptionedImageId;
    const struct {
        const char* suid;
        std::vector<std::string> images;
        const char* video;
        std::vector<std::string> heard;
        std::vector<std::string> imagesAsked;
    } cases[] = {
        {"S-BOTH", {plain, captioned}, "VID-CLIP", {"image S-BOTH"}, {plain}},
        {"S-NOTHING", {}, "", {}, {}},
    };
    for (const auto& c : cases) {
        auto story = storyWithVideo(c.suid, c.video);
        for (const auto& id : c.images) story->images.push_back(F2NewsStoryImage{id, "", "", ""});
        // The mark goes into every name of the two later stories. For S-BOTH it is MARK-S-BOTH,
        // which gives IMG-MARK-S-BOTH and VID-MARK-S-BOTH, so their lines and requests can be
        // filtered out, and the next case uses fresh names that nothing has cached.
        const std::string mark = std::string("MARK-") + c.suid;
        auto pictureMark = F2NewsStory::create();
        pictureMark->suid = "S-" + mark + "-PICTURE";
        pictureMark->images.push_back(F2NewsStoryImage{"IMG-" + mark, "", "", ""});
        // The video's thumbnail address names another description: a second request, no picture.
        const std::string video = "VID-" + mark;
        media_->setVideo(video, {"Marker", "https://m/v.mp4", media_->baseUrl() + "/mobapi/v2/iPhone/media/video/" + video + "-THUMB"});
        media_->setVideo(video + "-THUMB", {"Marker", "https://m/v.mp4", ""});
        // The gateway's list runs on through both cases, so the place where this case starts is
        // noted.
        const std::size_t imagesBefore = services_->imageRequests().size();
        ear->heard.clear();

        // The story under test goes first. Once both later stories have been answered, a request
        // it had made would have had time to show.
        loader->loadFirstAvailableImageForStory(story);
        loader->loadFirstAvailableImageForStory(pictureMark);
        loader->loadFirstAvailableImageForStory(storyWithVideo("S-" + mark + "-VIDEO", video));
        const auto heardOnce = [&](const std::string& prefix) {
            // True for exactly one matching line: a repeated callback turns it false again, and
            // the wait runs out.
            return std::count_if(ear->heard.begin(), ear->heard.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }) == 1;
        };
        ASSERT_TRUE(waitUntil([&] {
            // S-NOTHING expects no lines, and all_of is true for an empty range, so there the two
            // later stories alone end the wait.
            return heardOnce("fail " + pictureMark->suid + " ") && heardOnce("fail S-" + mark + "-VIDEO " + F2NewsNetworkImageLoader::kNotAnImageDomain) &&
                   std::all_of(c.heard.begin(), c.heard.end(), heardOnce);
        }, 20)) << c.suid;

        // Compared as a whole list, so an extra line for the story under test fails as surely as a
        // missing one.
        std::vector<std::string> heard;
        for (const auto& line : ear->heard)
            if (line.find(mark) == std::string::npos) heard.push_back(line);
        EXPECT_EQ(heard, c.heard) << c.suid;
        std::vector<std::string> asked;
        // Held in one variable so that begin() and end() below belong to the same vector.
        const auto images = services_->imageRequests();
        for (auto it = images.begin() + static_cast<std::ptrdiff_t>(imagesBefore); it != images.end(); ++it)
            if (it->find("MARK-") == std::string::npos) asked.push_back(*it);
        EXPECT_EQ(asked, c.imagesAsked) << c.suid << ": the first picture only";
        // No starting point is needed here: across both cases, each request the media server gets
        // should carry a mark.
        for (const auto& received : media_->requests())
            EXPECT_NE(received.id.find("MARK-"), std::string::npos) << c.suid << " asked for video " << received.id;
        // A picture is cached exactly when one was announced: yes for S-BOTH, no for S-NOTHING.
        EXPECT_EQ(loader->newsStoryImageForSuid(c.suid) != nullptr, !c.heard.empty()) << c.suid;
    }
}
