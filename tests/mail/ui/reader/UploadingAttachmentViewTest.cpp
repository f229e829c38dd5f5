/*
 * Checks the view that shows one file upload, first on its own and then inside a message header.
 * The tests drive a fake document: a change of its state or sizes notifies the view, whose
 * throttled task reads the values back on the main queue, and a layout pass then places and hides
 * the labels, bar and buttons. Each test makes its screen harness before its views, and the
 * harness's pump and advance calls decide when a queued refresh can be seen. The header test adds
 * the last link, from a tap on retry to the delegate that starts the document again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageFileAttachmentView.h"
#include "src/mail/ui/reader/F2MessageUploadingAttachmentView.h"
#include "src/uihelpers/core/F2ThrottledTask/F2ThrottledTask.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/mail/ui/reader/FakeUploadDocument.h"

namespace {

using reader_test::FakeUploadDocument;
using reader_test::upload;

// What each state shows and where: a running or waiting upload its size and bar, a finished one
// its size only, a failed one "Failed" and retry; the size follows only a known total.
TEST(UploadingAttachmentViewTest, TextsAndLayoutFollowTheState) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    // progress is the uploaded share of the total, so 50 of 200 gives 0.25, and it stays 0 while
    // the total is zero or negative. failed and barShown are separate because a succeeded upload
    // shows neither the failure views nor the bar.
    struct Case {
        int state;
        std::int64_t total, uploaded;
        const char* size;
        double progress;
        bool failed, barShown;
    };
    // Two sizes probe the unit change: 1048575 is one byte short of 1024 * 1024, so it is still
    // written in KB and rounds up to 1024KB, while 15728640 / 1048576 gives 15.0MB.
    const Case cases[] = {
        {F2FileUploadDocument::Uploading, 200, 50, "200B", 0.25, false, true},
        {F2FileUploadDocument::NotStarted, 0, 0, "", 0, false, true},  // no total yet: nothing to show
        {F2FileUploadDocument::Waiting, -5, 3, "", 0, false, true},
        {F2FileUploadDocument::Paused, 15728640, 7864320, "15.0MB", 0.5, false, true},
        {F2FileUploadDocument::Disconnected, 1048575, 0, "1024KB", 0, false, true},
        {F2FileUploadDocument::Succeeded, 200, 200, "200B", 1, false, false},
        {F2FileUploadDocument::Failed, 200, 10, "200B", 0.05, true, false},
        {F2FileUploadDocument::TooLarge, 200, 0, "200B", 0, true, false},
        {F2FileUploadDocument::Rejected, 10240, 0, "10KB", 0, true, false},
    };
    for (const double width : {160.0, 302.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("state " + std::to_string(c.state) + " width " + std::to_string(width));
            auto view = F2MessageUploadingAttachmentView::viewWithUploadingAttachment(upload(c.state, c.total, c.uploaded));
            EXPECT_EQ(view->frame(), (platform::ui::Rect{0, 0, 160, 32}));
            view->setFrame({0, 0, width, 32});
            // Nothing has notified the view or run the main queue yet, so the document's starting
            // values must be shown without a change notice.
            view->layoutSubviews();
            EXPECT_EQ(view->nameLabel()->text(), "Report.pdf");
            EXPECT_EQ(view->sizeLabel()->text(), c.size);
            // Compared at float precision, so a share such as 10 / 200 need not match 0.05 to the
            // last digit of a double.
            EXPECT_FLOAT_EQ(static_cast<float>(view->progressView()->progress()), static_cast<float>(c.progress));
            // The text is there in each state; the hidden flag alone decides whether it is seen.
            EXPECT_EQ(view->statusLabel()->text(), "Failed");
            EXPECT_EQ(view->sizeLabel()->isHidden(), c.failed);
            EXPECT_EQ(view->statusLabel()->isHidden(), !c.failed);
            EXPECT_EQ(view->retryButton()->isHidden(), !c.failed);
            EXPECT_EQ(view->progressView()->isHidden(), !c.barShown);
            EXPECT_FALSE(view->removeButton()->isHidden());
            // Columns are measured from the right edge. At width 160 the remove button starts at
            // 128, the retry button or the size at 88, and the failure text at 48.
            EXPECT_DOUBLE_EQ(view->removeButton()->frame().origin.x, width - 32);
            const auto name = view->nameLabel()->frame();
            if (c.failed) {
                EXPECT_DOUBLE_EQ(view->retryButton()->frame().origin.x, width - 72);
                EXPECT_DOUBLE_EQ(view->statusLabel()->frame().origin.x, width - 112);
                // The name ends where the leftmost visible item begins, which costs a failed
                // upload 40 points more than the others (112 against 72).
                EXPECT_DOUBLE_EQ(name.maxX(), width - 112);
            } else {
                EXPECT_DOUBLE_EQ(view->sizeLabel()->frame().origin.x, width - 72);
                EXPECT_DOUBLE_EQ(name.maxX(), width - 72);
            }
        }
    }

    // The remove button hides at the next layout, not before; a name that reorders itself is
    // shown escaped.
    auto view = F2MessageUploadingAttachmentView::viewWithUploadingAttachment(
        upload(F2FileUploadDocument::Uploading, 200, 50, "Budget \u202Exslx.exe"));
    // U+202E reverses the text after it, so shown raw this name would read "Budget exe.xlsx"
    // though the file ends in .exe.
    EXPECT_EQ(view->nameLabel()->text().find("\u202E"), std::string::npos);
    view->layoutSubviews();
    view->setHideRemoveButton(true);
    EXPECT_FALSE(view->removeButton()->isHidden());
    view->layoutSubviews();
    EXPECT_TRUE(view->removeButton()->isHidden());
    // Hiding the button does not give its column away: it stays at 160 - 32 = 128.
    EXPECT_DOUBLE_EQ(view->removeButton()->frame().origin.x, 128);
    // The document describes itself by name, sizes and state; its local path stays out of logs.
    EXPECT_NE(view->description().find("[attachment:F2FileUploadDocument["), std::string::npos) << view->description();
    // The uploaded bytes come before the total.
    EXPECT_NE(view->description().find(" 50/200 "), std::string::npos) << view->description();
    EXPECT_EQ(view->description().find("file:///"), std::string::npos) << view->description();
}

// A burst of progress notices from another thread becomes at most one refresh per half second,
// made on the main queue, and the last values are shown within the half second. A total that
// drops to unknown leaves the size and the bar as they were; a destroyed view stops observing.
TEST(UploadingAttachmentViewTest, NoticesFromAnyThreadRefreshOnTheMainQueueThrottled) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto document = upload(F2FileUploadDocument::Starting, 0, 0);
    auto view = F2MessageUploadingAttachmentView::viewWithUploadingAttachment(document);
    // One observer is the baseline for the zero expected once the view is gone.
    ASSERT_EQ(document->observerCount(), 1u);
    view->updateViewsTask()->setEnableStats(true);

    document->setSizes(1000, 100);  // the first notice refreshes at once (on the main queue)
    // This notice comes from the test's own thread and still waits for the queue, so the text is
    // empty until the pump.
    EXPECT_EQ(view->sizeLabel()->text(), "");
    harness.pump();
    EXPECT_EQ(view->sizeLabel()->text(), "1000B");
    EXPECT_EQ(view->updateViewsTask()->executionCount(), 1);

    // One state change and 100 size changes, ending at 2000 of 2000. The join below ensures that
    // all are sent before anything is checked.
    std::thread worker([&] {
        document->setState(F2FileUploadDocument::Uploading);
        for (int i = 1; i <= 100; ++i) document->setSizes(2000, 20 * i);
    });
    worker.join();
    EXPECT_EQ(view->sizeLabel()->text(), "1000B") << "nothing changes off the main queue";
    harness.pump();
    harness.advance(0.25);
    EXPECT_EQ(view->updateViewsTask()->executionCount(), 1) << "no second refresh within the half second";
    EXPECT_EQ(view->sizeLabel()->text(), "1000B");
    harness.advance(0.25);
    EXPECT_EQ(view->updateViewsTask()->executionCount(), 2);
    EXPECT_EQ(view->sizeLabel()->text(), "2000B");
    // 2000 of 2000 is the burst's last value, so the delayed refresh reads the document when it
    // runs and not when it was asked for.
    EXPECT_FLOAT_EQ(static_cast<float>(view->progressView()->progress()), 1.0f);

    // The count of 3 shows that a refresh does run; with a total of 0 it leaves the size and bar
    // alone instead of clearing them.
    std::thread([&] { document->setSizes(0, 0); }).join();
    harness.advance(0.6);
    EXPECT_EQ(view->updateViewsTask()->executionCount(), 3);
    EXPECT_EQ(view->sizeLabel()->text(), "2000B");
    EXPECT_FLOAT_EQ(static_cast<float>(view->progressView()->progress()), 1.0f);

    std::thread([&] { document->setState(F2FileUploadDocument::Failed); }).join();
    harness.advance(0.6);
    // The new state reaches the button's hidden flag through layout, so a refresh alone is not
    // enough here.
    view->layoutIfNeeded();
    EXPECT_FALSE(view->retryButton()->isHidden());

    // The document outlives the view and sends one more notice below, so an observer left behind
    // would be called for a view that no longer exists.
    view.reset();
    EXPECT_EQ(document->observerCount(), 0u);
    std::thread([&] { document->setSizes(10, 5); }).join();
    harness.advance(0.5);  // nothing left to refresh
}

// Plays the header's owner. Starting the upload again is the delegate's job, so a start count of
// exactly 1 later also shows that the header does not start it itself.
class UploadEar : public F2MessageDisplayHeaderViewDelegate {
public:
    void headerViewDidExpand(F2MessageDisplayHeaderView&) override {}
    void headerViewDidContract(F2MessageDisplayHeaderView&) override {}
    void headerViewDidTapStar(F2MessageDisplayHeaderView&) override {}
    void headerViewDidChangeHeight(F2MessageDisplayHeaderView&, double) override {}
    void headerViewDidTapPerson(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessagePerson>&,
                                F2MessageDecoratedPresenceButton&) override {}
    void headerViewDidTapAttachment(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessageAttachment>&) override {}
    void headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView&, const std::shared_ptr<F2FileUploadDocument>& d) override {
        retried.push_back(d);
        d->start();
    }
    std::vector<std::shared_ptr<F2FileUploadDocument>> retried;
};

// The header shows one view per upload, header-wide, under the other attachments and without a
// remove button; retry on one reaches the delegate with that document. Pictures of the states.
TEST(UploadingAttachmentViewTest, TheHeaderAddsOneViewPerUploadAndPassesRetryOn) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 320, 568});
    root->setBackgroundColor(platform::ui::Color::black());
    auto header = F2MessageDisplayHeaderView::initWithFrame({9, 6, 302, 10}, nullptr);
    auto ear = std::make_shared<UploadEar>();
    header->setDelegate(ear);
    root->addSubview(header);
    harness.show(root);
    header->setSubject(std::string("Figures attached"));
    Json::Value file(Json::objectValue);
    file["displayableName"] = "Budget.xlsx";
    file["totalSize"] = Json::Int64(20480);
    header->addFileAttachment(file);
    const std::vector<std::shared_ptr<FakeUploadDocument>> documents = {
        upload(F2FileUploadDocument::Uploading, 200, 50, "Quarter.pdf"),
        upload(F2FileUploadDocument::Succeeded, 15728640, 15728640, "Slides.pptx"),
        upload(F2FileUploadDocument::TooLarge, 1048576, 0, "Recording.mov"),
    };
    header->layoutSubviews();
    // Taken with the file attachment already laid out, so the growth measured below comes from the
    // uploads alone: 3 * 38 = 114 points.
    double height = header->frame().size.height;
    for (const auto& document : documents) header->addUploadAttachment(document);
    header->layoutSubviews();
    EXPECT_DOUBLE_EQ(header->frame().size.height, height + 3 * (32 + 6));
    const auto views = header->uploadAttachmentViews();  // kept past clearAttachments
    ASSERT_EQ(views.size(), 3u);
    // top walks down the stack, from the file attachment's bottom edge to that of each upload view
    // in turn.
    double top = header->fileAttachmentViews().front()->frame().maxY();
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->attachment(), documents[i]);
        EXPECT_DOUBLE_EQ(views[i]->frame().size.width, 302);
        EXPECT_DOUBLE_EQ(views[i]->frame().origin.y, top + 6);
        top = views[i]->frame().maxY();
        views[i]->layoutIfNeeded();
        EXPECT_TRUE(views[i]->removeButton()->isHidden());
    }
    harness.pump();
    harness.savePng("mail_header_uploading_attachments");
    harness.savePng("mail_uploading_attachment_failed", *views[2]);

    // The third document is TooLarge, one of the states that show the retry button.
    views[2]->retryButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    ASSERT_EQ(ear->retried.size(), 1u);
    EXPECT_EQ(ear->retried[0], documents[2]);
    EXPECT_EQ(documents[2]->starts.load(), 1);

    header->clearAttachments();
    EXPECT_TRUE(header->uploadAttachmentViews().empty());
    // The copied list keeps the view alive, so this shows that clearing takes it off the header
    // and does not merely forget it.
    EXPECT_FALSE(views[0]->superview());
}

}  // namespace
