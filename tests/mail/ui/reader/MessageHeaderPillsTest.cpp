/*
 * Drives the reader's message header, its person pills, attachment rows and link buttons on a
 * simulated screen, and checks their titles, visibility, frames and reported events. Most tests
 * fill a view with people, text or attachments, run layoutSubviews() and then read the frames.
 * Small recording delegates turn callbacks into strings, so a test can compare what was reported
 * and in what order. The presence test puts a hand-driven service into the user context and
 * decides itself when an answer arrives. Every test that creates views makes its harness first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/ui/reader/F2LinkButton.h"
#include "src/mail/ui/reader/F2MessageDecoratedPresenceButton.h"
#include "src/mail/ui/reader/F2MessageDisplayAttachmentView.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageFileAttachmentView.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "tests/people/PresenceByHand.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Builds a person by way of the personage record. The state passed here appears on an expanded
// header's pill as a status one higher, so 0 to 3 become 1 to 4.
std::shared_ptr<KXAMessagePerson> person(std::uint32_t uuid, const std::string& name, int state = 0, int type = MSG::cPersonage::TO) {
    MSG::cPersonage p;
    p.uuid = uuid;
    p.name = name;
    p.state = static_cast<std::uint8_t>(state);
    p.type = type;
    return KXAMessagePerson::initWithPersonage(p);
}

// Tries the shortening function alone, then one pill, then a pill with its status image. What fits
// depends on the font, so the checks on wide titles look at the start, the end or the width and
// not at the whole text.
TEST(MessagePillTest, TitlesAreShortenedToFit) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    const auto font = F2MessagePresenceButton::presenceButtonWithTitle("")->titleFont();
    EXPECT_EQ(F2MessagePresenceButton::decorateTitleForButton("Alpha Beta", font), "Alpha Beta");
    // With the third argument true the short form is used even though the title fits. Only the
    // first word becomes an initial; the words after it stay whole.
    EXPECT_EQ(F2MessagePresenceButton::decorateTitleForButton("Alpha Beta", font, true), "A. Beta");
    EXPECT_EQ(F2MessagePresenceButton::decorateTitleForButton("Alpha Beta Gamma", font, true), "A. Beta Gamma");
    const std::string wide = "Maximilianus Alexander Smith";
    const auto shortened = F2MessagePresenceButton::decorateTitleForButton(wide, font);
    // rfind() from position 0 can match only at the very start, so a result of 0 means the text
    // begins with "M. ". Here the short form comes from the width alone, as nothing asked for it.
    EXPECT_EQ(shortened.rfind("M. ", 0), 0u) << shortened;
    const std::string address = "maximilianus.bartholomaeus@very-long-domain.example";
    const auto cut = F2MessagePresenceButton::decorateTitleForButton(address, font);
    // The text must have at least three characters: with fewer, size() - 3 wraps round and
    // substr() throws.
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");  // an address is only cut
    EXPECT_EQ(cut.rfind("maxim", 0), 0u);
    EXPECT_EQ(F2MessagePresenceButton::presenceButtonWithTitle("")->suggestedSizeWithTitle(""), (platform::ui::Size{30, 21}));
    auto pill = F2MessagePresenceButton::presenceButtonWithTitle("x");
    pill->setMaxWidth(100);
    pill->setTitle("Someone With A Long Name");
    // The limit was set before the title, so setTitle() has to size the pill within it without a
    // further call.
    EXPECT_LE(pill->frame().size.width, 100);
    // A name that reorders itself is shown escaped.
    pill->setNonTruncatedTitle("Eve \u202Efdp.exe");
    // U+202E shows the text after it from right to left, so "fdp.exe" would read as "exe.pdf". The
    // raw character must not reach the title.
    EXPECT_EQ(pill->currentTitle().find("\u202E"), std::string::npos);
    int backspaces = 0;
    pill->addAction(UIControlEventBackspaceTapped, [&](platform::ui::Control&, const platform::ui::Event*) { ++backspaces; });
    // The pill takes no text but does answer the delete key: the single event counted below comes
    // from deleteBackward().
    EXPECT_FALSE(pill->insertText("a"));
    pill->deleteBackward();
    EXPECT_EQ(backspaces, 1);
    // The pill's ends are drawn whole: only one column and one row of its artwork stretch.
    for (const auto state : {platform::ui::ControlState::Normal, platform::ui::ControlState::Selected}) {
        const auto background = pill->backgroundImage(state);
        ASSERT_TRUE(background);
        const auto caps = background->capInsets();
        EXPECT_EQ(caps.left, 11);
        EXPECT_EQ(caps.top, 10);
        // The 1 is the column that stretches: with 11 on the left, an image 23 wide would need 11
        // on the right.
        EXPECT_EQ(caps.left + caps.right + 1, background->size().width);
        EXPECT_EQ(caps.top + caps.bottom + 1, background->size().height);
    }

    auto decorated = F2MessageDecoratedPresenceButton::button();
    decorated->setPerson(person(5001, "Bob Stone"));
    decorated->setPresence(2);
    decorated->setStatus(1);
    EXPECT_FALSE(decorated->statusImageView()->isHidden());
    // The status image takes room on the left, so the pill moves right while a status is set.
    // Status 0 gives the room back, and the whole control then ends where the pill ends.
    EXPECT_GT(decorated->presenceButton()->frame().origin.x, 0);
    decorated->setStatus(0);
    EXPECT_EQ(decorated->presenceButton()->frame().origin.x, 0);
    EXPECT_EQ(decorated->frame().size.width, decorated->presenceButton()->frame().maxX());
    // The person comes from a second call with the same uuid and name, and the presence set
    // earlier survives it. Uuid 5002 resets it to 0, so one person's dot is not shown beside
    // another's name.
    decorated->setPerson(person(5001, "Bob Stone"));
    EXPECT_EQ(decorated->presenceButton()->presence(), 2);  // same person: the dot stays
    decorated->setPerson(person(5002, "Chloe Yu"));
    EXPECT_EQ(decorated->presenceButton()->presence(), 0);
}

// Writes down what the header reports. Heights have their own list, so a height change during
// layout does not disturb a check on the last event.
class HeaderEar : public F2MessageDisplayHeaderViewDelegate {
public:
    void headerViewDidExpand(F2MessageDisplayHeaderView&) override { events.push_back("expand"); }
    void headerViewDidContract(F2MessageDisplayHeaderView&) override { events.push_back("contract"); }
    void headerViewDidTapStar(F2MessageDisplayHeaderView&) override { events.push_back("star"); }
    void headerViewDidChangeHeight(F2MessageDisplayHeaderView&, double h) override { heights.push_back(h); }
    void headerViewDidTapPerson(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessagePerson>& p,
                                F2MessageDecoratedPresenceButton&) override {
        // The "..." pill stands for no one person, so a null person is a normal argument here.
        events.push_back(p ? "person " + p->name() : "person none");
    }
    void headerViewDidTapAttachment(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessageAttachment>&) override {
        events.push_back("attachment");
    }
    void headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView&, const std::shared_ptr<F2FileUploadDocument>&) override {}
    std::vector<std::string> events;
    std::vector<double> heights;
};

// Received mail with 60 recipients: 50 pills and "...", collapsed behind the cover until expanded;
// sent mail marks each recipient's state and shows the combined one with a plus sign.
TEST(MessageDisplayHeaderTest, RecipientsCoverStatesAndAttachments) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 320, 568});
    root->setBackgroundColor(platform::ui::Color::black());
    // The width leaves 9 on both sides of the 320-point root. The height of 10 is only a start,
    // since layout sets the real one. With a null context the header has no presence service to
    // work with.
    auto header = F2MessageDisplayHeaderView::initWithFrame({9, 6, 302, 10}, nullptr);
    auto ear = std::make_shared<HeaderEar>();
    header->setDelegate(ear);
    root->addSubview(header);
    harness.show(root);

    header->setSender(person(5001, "Bob Stone"));
    header->setSubject(std::string("Quarterly figures"));
    header->setTimestamp(platform::Date{1552555800});
    for (int i = 0; i < 60; ++i) header->addTo(person(6000 + static_cast<std::uint32_t>(i), "Guest " + std::to_string(i)));
    header->addTag("Clients");
    header->layoutSubviews();
    // ASSERT ends the test on a mismatch, since the next lines call back(), which is undefined on
    // an empty list.
    ASSERT_EQ(header->toButtons().size(), 51u);
    EXPECT_FALSE(header->toButtons().back()->person());  // "..."
    // The time lies 34200 seconds after midnight UTC, which is 9.5 hours, so 09:30 is right only
    // when the label formats in UTC.
    EXPECT_EQ(header->timestampLabel()->text(), "Thursday, March 14, 2019 09:30");
    EXPECT_EQ(header->variant(), 0u);
    EXPECT_FALSE(header->starButton()->isHidden());
    EXPECT_FALSE(header->expandContractButton()->isHidden());
    EXPECT_EQ(header->expandContractButton()->currentTitle(), "Show Recipients");
    const double collapsed = header->frame().size.height;
    // The title, the height and the delegate's event are read straight after this call, so
    // setExpanded() has to lay the header out and report by itself, without a layoutSubviews()
    // from the caller.
    header->setExpanded(true, false);
    EXPECT_EQ(header->expandContractButton()->currentTitle(), "Hide Recipients");
    EXPECT_GT(header->frame().size.height, collapsed);
    EXPECT_EQ(ear->events.back(), "expand");
    // The expanded rows push the subject down: it may begin no higher than the bottom of the last
    // To pill.
    EXPECT_GE(header->subjectLabel()->frame().origin.y, header->toButtons().back()->frame().maxY());
    harness.savePng("mail_header_60_recipients_expanded");
    // Calls the header's handler directly, without a touch, and the last pill passes on its null
    // person.
    header->buttonWasTapped(*header->toButtons().back());
    EXPECT_EQ(ear->events.back(), "person none");

    // Sent mail: no sender, no star; each pill marks its recipient's state.
    header->clearAll();
    header->setSender(nullptr);
    header->setSubject(std::string("Please confirm"));
    header->addTo(person(1010, "Jack Kim", 1));
    header->addTo(person(5001, "Bob Stone", 2));
    header->addCC(person(5002, "Chloe Yu", 0, MSG::cPersonage::CC));
    header->addCC(person(5003, "Dan Retracted", 3, MSG::cPersonage::CC));
    // The combined state is separate from the recipients' own states. While collapsed, 0 here
    // shows as status 1 on the first pill, though that pill's own state of 1 would show as 2.
    header->setAllRecipientState(0);
    header->layoutSubviews();
    // The received message above gave variant 0; this one, with a null sender, gives 1.
    EXPECT_EQ(header->variant(), 1u);
    EXPECT_TRUE(header->starButton()->isHidden());
    EXPECT_TRUE(header->toButtons()[0]->hasPlusSign());  // the others hide under the cover
    EXPECT_EQ(header->toButtons()[0]->status(), 1u);     // with the combined state (none)
    harness.savePng("mail_header_sent_collapsed");
    header->setExpanded(true, false);
    EXPECT_FALSE(header->toButtons()[0]->hasPlusSign());
    // Expanded, the pills go back to their own states, each raised by one: 1 and 2 in To become 2
    // and 3, 0 and 3 in CC become 1 and 4. The shift keeps state 0 apart from status 0, which
    // shows no image at all.
    EXPECT_EQ(header->toButtons()[0]->status(), 2u);
    EXPECT_EQ(header->toButtons()[1]->status(), 3u);
    EXPECT_EQ(header->ccButtons()[0]->status(), 1u);
    EXPECT_EQ(header->ccButtons()[1]->status(), 4u);
    harness.savePng("mail_header_sent_pills_by_status");

    // An attachment makes the header taller by its height + 6, and the delegate hears it.
    const double before = header->frame().size.height;
    // Earlier layouts have already reported heights, so the list is emptied to make the check
    // below speak for the attachment alone.
    ear->heights.clear();
    MSG::cAttachment file;
    auto attachment = KXAMessageAttachment::initWithAttachment(file);
    attachment->setDisplayableName("report.pdf");
    header->addAttachment(attachment, true, true);
    header->layoutSubviews();
    EXPECT_DOUBLE_EQ(header->frame().size.height, before + 32 + 6);
    ASSERT_FALSE(ear->heights.empty());
    // No size was set on this attachment, and it is still shown, as "0B" and not as an empty text.
    EXPECT_EQ(header->attachmentViews().front()->sizeLabel()->text(), "0B");
    EXPECT_FALSE(header->attachmentViews().front()->chevronImageView()->isHidden());
    // A draft's document of the server files: its name and size as the record held them.
    Json::Value record(Json::objectValue);
    record["displayableName"] = "Budget \u202Exslx.exe";
    record["documentId"] = "F1";
    record["totalSize"] = Json::Int64(15728640);
    // Measured again because the first attachment is already counted; the second row must add its
    // own 38 on top.
    const double withAttachment = header->frame().size.height;
    // This view is built apart from the header just to read its labels; the header gets the same
    // record further down.
    auto view = F2MessageFileAttachmentView::viewWithFileAttachment(record);
    // 15728640 is 15 x 1024 x 1024, so the units are binary, and megabytes carry one decimal.
    EXPECT_EQ(view->sizeLabel()->text(), "15.0MB");
    EXPECT_EQ(view->nameLabel()->text().find("\u202E"), std::string::npos);
    header->addFileAttachment(record);
    header->layoutSubviews();
    EXPECT_DOUBLE_EQ(header->frame().size.height, withAttachment + 32 + 6);
}

// The person rows keep clear of the expand button from the first layout on: no pill lies under
// "Show Recipients", however the button was sized before.
TEST(MessageDisplayHeaderTest, PillsKeepClearOfTheExpandButtonInOnePass) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 320, 568});
    harness.show(root);
    auto header = F2MessageDisplayHeaderView::initWithFrame({9, 6, 302, 10}, nullptr);
    root->addSubview(header);
    header->setSender(nullptr);
    header->setSubject(std::string("Earnings preview"));
    header->addTo(person(1010, "Jack Kim", 1));
    header->addTo(person(5001, "Bob Stone", 2));
    header->addCC(person(5002, "Chloe Yu", 0, MSG::cPersonage::CC));
    header->addCC(person(5003, "Carol Outside", 0, MSG::cPersonage::CC));
    header->setAllRecipientState(0);
    // The test lays out once only. A second pass could correct rows that were first placed against
    // an outdated button size, and the check would then prove nothing.
    header->layoutSubviews();
    const auto expand = header->expandContractButton();
    ASSERT_FALSE(expand->isHidden());
    EXPECT_EQ(expand->currentTitle(), "Show Recipients");
    // The loop takes addresses, so toButtons() and ccButtons() must return references to lists
    // that the header keeps.
    for (const auto* row : {&header->toButtons(), &header->ccButtons()})
        for (const auto& pill : *row) {
            const auto a = pill->frame();
            const auto b = expand->frame();
            // The comparisons are strict, so frames that merely touch do not overlap: a pill
            // ending at 200 beside a button starting at 200 passes.
            const bool overlap = a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
            EXPECT_FALSE(overlap) << pill->person()->name();
        }
}

// A header made for one width and then narrowed (a pad turned to landscape) keeps its lines
// inside itself, and long text wraps at the new width.
TEST(MessageDisplayHeaderTest, LinesFollowTheHeadersWidth) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 768, 1024});
    auto header = F2MessageDisplayHeaderView::initWithFrame({9, 6, 750, 10}, nullptr);
    root->addSubview(header);
    harness.show(root);
    header->setSender(person(5001, "Bob Stone"));
    header->setSubject(std::string("Quarterly figures"));
    header->setTimestamp(platform::Date{1552555800});
    std::string origin;
    // The text has to wrap differently at 750 and at 400. With a short line the height checks at
    // the end would fail even though the layout was right. The thirty folder names serve the same
    // purpose.
    for (int i = 0; i < 12; ++i) origin += "Sent on behalf of the desk by the originator " + std::to_string(i) + ". ";
    header->setOriginator(origin);
    for (int i = 0; i < 30; ++i) header->addTag("Folder number " + std::to_string(i));
    header->layoutSubviews();
    // Kept as plain numbers, because the labels' frames change with the second layout.
    const double wideOrigin = header->originatorLabel()->frame().size.height;
    const double wideTags = header->tagsLabel()->frame().size.height;

    auto frame = header->frame();
    // Only the width changes; the height is left for the next layout to work out.
    frame.size.width = 400;
    header->setFrame(frame);
    header->layoutSubviews();
    for (const auto* label : {header->timestampLabel().get(), header->originatorLabel().get(), header->tagsLabel().get()})
        EXPECT_LE(label->frame().maxX(), 400.0) << label->text().substr(0, 20);
    EXPECT_GT(header->originatorLabel()->frame().size.height, wideOrigin);
    EXPECT_GT(header->tagsLabel()->frame().size.height, wideTags);
}

// Received mail for one person: nothing to expand; the folder line is there only with folders,
// and the box ends 6 below whichever line is last.
TEST(MessageDisplayHeaderTest, OneRecipientAndTheFolderLine) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 320, 568});
    auto header = F2MessageDisplayHeaderView::initWithFrame({9, 6, 302, 10}, nullptr);
    root->addSubview(header);
    harness.show(root);
    header->setSender(person(5001, "Bob Stone"));
    header->setSubject(std::string("Quarterly figures"));
    header->setTimestamp(platform::Date{1552555800});
    header->setOriginator(std::string("Sent by the desk"));
    header->addTo(person(1010, "Jack Kim"));
    header->layoutSubviews();
    // One To recipient and no CC leave nothing behind the cover, so the header offers no button.
    EXPECT_TRUE(header->expandContractButton()->isHidden());
    EXPECT_FALSE(header->mightExpand());
    EXPECT_TRUE(header->tagsTitle()->isHidden());
    EXPECT_TRUE(header->tagsLabel()->isHidden());
    // The hidden folder line must not count towards the height: if the originator ends at 100, the
    // header is 106 high.
    EXPECT_DOUBLE_EQ(header->frame().size.height, header->originatorLabel()->frame().maxY() + 6);

    header->addTag("Clients");
    header->addTag("Urgent");
    header->layoutSubviews();
    EXPECT_FALSE(header->tagsTitle()->isHidden());
    EXPECT_EQ(header->tagsTitle()->text(), "Folders: ");
    // Folder names are joined with ", " in the order they were added.
    EXPECT_EQ(header->tagsLabel()->text(), "Clients, Urgent");
    // The folder line starts exactly where the originator ends; the gap of 6 comes only after the
    // last line.
    EXPECT_DOUBLE_EQ(header->tagsTitle()->frame().origin.y, header->originatorLabel()->frame().maxY());
    EXPECT_DOUBLE_EQ(header->frame().size.height, header->tagsTitle()->frame().maxY() + 6);

    // A copy to a second person may be shown; collapsed, it waits behind the cover.
    header->addCC(person(5002, "Chloe Yu", 0, MSG::cPersonage::CC));
    header->layoutSubviews();
    // One To and one CC recipient are together enough to make the header expandable.
    EXPECT_TRUE(header->mightExpand());
    EXPECT_FALSE(header->expandContractButton()->isHidden());
    EXPECT_EQ(header->expandContractButton()->currentTitle(), "Show Recipients");
    // 302 is the header's own width, so the button sits flush with its right edge.
    EXPECT_DOUBLE_EQ(header->expandContractButton()->frame().maxX(), 302.0);
}

using HeaderPresence = people_test::PresenceByHand;

// Collapsed, only the sender's presence is followed; a tap on "Show Recipients" follows every
// recipient too, the answer lights each pill, and a header off screen follows nobody until it is
// put back. A pill too wide for what is left of its row starts a new row 26 lower at x = 5.
TEST(MessageDisplayHeaderTest, PresenceFollowsTheWindowAndTheExpansion) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto presence = std::shared_ptr<HeaderPresence>(new HeaderPresence());
    auto context = F2UserContext::create({});
    // The service is in the context before the header is made with it, so it is there when the
    // header starts to follow people.
    context->setPeoplePresenceService(presence);
    auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 320, 568});
    auto header = F2MessageDisplayHeaderView::initWithFrame({9, 6, 302, 10}, context);
    auto ear = std::make_shared<HeaderEar>();
    header->setDelegate(ear);
    header->setSender(person(5001, "Bob Stone"));
    header->setSubject(std::string("Quarterly figures"));
    header->addTo(person(6000, "Alexandra Konstantinopoulou"));
    header->addTo(person(6001, "Maximilian Bartholomew Featherstonehaugh"));
    // With uuid 0 there is nobody to follow: this recipient has a pill but appears in neither list
    // of followed people below.
    header->addTo(person(0, "Outside Person"));
    header->setAllRecipientState(0);
    root->addSubview(header);
    harness.show(root);
    header->layoutSubviews();
    EXPECT_EQ(presence->subscribed, (std::vector<std::uint32_t>{5001}));

    harness.tap("Show Recipients");
    // runUntil() gives the tap time to take effect. It is an ASSERT because everything after it
    // needs an expanded header.
    ASSERT_TRUE(harness.runUntil([&] { return header->expanded(); }, 2.0));
    EXPECT_EQ(ear->events.back(), "expand");
    EXPECT_EQ(presence->subscribed, (std::vector<std::uint32_t>{5001, 6000, 6001}));
    // A reference to the header's own list, so the checks after the answer look at the pills on
    // screen.
    const auto& to = header->toButtons();
    EXPECT_DOUBLE_EQ(to[1]->frame().origin.x, 5);
    EXPECT_DOUBLE_EQ(to[1]->frame().origin.y, to[0]->frame().origin.y + 26);

    const auto dot = [](int status) {
        PersonPresence p;
        p.presence = status;
        return p;
    };
    // Uuid 6000 is left out on purpose of the answer, and its pill stays at 0. Answers are
    // therefore matched by uuid and not by position: 5 lands on the second pill although it is the
    // second entry after the sender's.
    presence->answer({{5001, dot(2)}, {6001, dot(5)}});
    EXPECT_EQ(header->fromButton()->presenceButton()->presence(), 2);
    EXPECT_EQ(to[0]->presenceButton()->presence(), 0);
    EXPECT_EQ(to[1]->presenceButton()->presence(), 5);

    // The touch lands on the inner presence button, yet the delegate has to receive the person of
    // the pill around it.
    harness.tap(to[0]->presenceButton());
    EXPECT_EQ(ear->events.back(), "person Alexandra Konstantinopoulou");

    // The local pointer keeps the header alive off screen. It stays expanded meanwhile, so putting
    // it back follows the recipients as well as the sender.
    header->removeFromSuperview();
    EXPECT_TRUE(presence->subscribed.empty());
    root->addSubview(header);
    EXPECT_EQ(presence->subscribed, (std::vector<std::uint32_t>{5001, 6000, 6001}));
}

}  // namespace

namespace {

// Both kinds of tap go into one list, so a test can check their order and that one tap did not
// report both.
class AttachmentEar : public F2MessageDisplayAttachmentViewDelegate {
public:
    void attachmentViewDidTapAttachment(F2MessageDisplayAttachmentView&, const std::shared_ptr<KXAMessageAttachment>&) override {
        events.push_back("open");
    }
    void attachmentViewDidTapRemoveAttachment(F2MessageDisplayAttachmentView&, const std::shared_ptr<KXAMessageAttachment>&) override {
        events.push_back("remove");
    }
    std::vector<std::string> events;
};

// A function attachment has no size text even when sizes are shown. A removable pill that cannot
// be opened still takes touches (remove, and a touch elsewhere still reports the attachment),
// greys its name, hides the chevron and puts its size against the remove button; one that is
// neither removable nor interactive ignores touches.
TEST(MessageDisplayAttachmentViewTest, SizeTextTouchesAndLayoutFollowTheFlags) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 320, 568});
    harness.show(root);
    auto ear = std::make_shared<AttachmentEar>();

    auto function = F2MessageDisplayAttachmentView::attachmentView();
    auto command = KXAMessageAttachment::initWithAttachment(MSG::cAttachment("application/x-kestrolan-function", "IBM <GO>", "IBM"));
    command->setSize(4096);
    function->setShowSize(true);
    function->setAttachment(command);
    // A file of 4096 bytes would have a size text; for this type the text is empty while the label
    // itself stays visible.
    EXPECT_EQ(function->sizeLabel()->text(), "");
    EXPECT_FALSE(function->sizeLabel()->isHidden());

    auto view = F2MessageDisplayAttachmentView::attachmentView();
    EXPECT_TRUE(view->isUserInteractionEnabled());  // fresh: touchable, chevron and size shown, no remove
    EXPECT_FALSE(view->chevronImageView()->isHidden());
    EXPECT_FALSE(view->sizeLabel()->isHidden());
    EXPECT_TRUE(view->removeButton()->isHidden());
    auto file = KXAMessageAttachment::initWithAttachment(MSG::cAttachment());
    file->setDisplayableName("report.pdf");
    file->setSize(20480);
    view->setAttachment(file);
    // 20480 / 1024 = 20, and kilobytes are shown without a decimal.
    EXPECT_EQ(view->sizeLabel()->text(), "20KB");
    view->setDelegate(ear);
    view->setFrame({10, 100, 300, 32});
    root->addSubview(view);
    view->setIsRemovable(true);
    view->setIsInteractive(false);
    view->setShowSize(true);
    // The flags decide which parts are present; the frames checked below are read only after this
    // layout.
    view->layoutSubviews();
    EXPECT_EQ(view->nameLabel()->textColor(), UIColorF2Theme::F2gray2());
    EXPECT_TRUE(view->chevronImageView()->isHidden());
    EXPECT_FALSE(view->removeButton()->isHidden());
    // In a row 300 wide the remove button starts at 268 and the size ends 10 before it, at 258.
    // The name runs from 20 to 5 before the size, so a longer size text leaves the name less room.
    EXPECT_DOUBLE_EQ(view->removeButton()->frame().origin.x, 300 - 32);
    EXPECT_DOUBLE_EQ(view->sizeLabel()->frame().maxX(), 300 - 32 - 10);
    EXPECT_DOUBLE_EQ(view->nameLabel()->frame().origin.x, 20);
    EXPECT_DOUBLE_EQ(view->nameLabel()->frame().maxX(), view->sizeLabel()->frame().origin.x - 5);
    harness.tap(view->removeButton());
    // This point is halfway down the 32-point row and far left of the remove button at 268, so it
    // counts as a touch on the attachment.
    harness.tapAt(view, {60, 16});
    // Exact equality also shows that the tap on the remove button did not open the attachment as
    // well.
    EXPECT_EQ(ear->events, (std::vector<std::string>{"remove", "open"}));

    // Interactive and not removable: blue name, chevron, size against the chevron.
    view->setIsRemovable(false);
    view->setIsInteractive(true);
    view->layoutSubviews();
    EXPECT_EQ(view->nameLabel()->textColor(), UIColorF2Theme::F2blue());
    EXPECT_FALSE(view->chevronImageView()->isHidden());
    EXPECT_TRUE(view->removeButton()->isHidden());
    // Without a remove button the size is measured from the chevron, with the same gap of 10.
    EXPECT_DOUBLE_EQ(view->sizeLabel()->frame().maxX(), view->chevronImageView()->frame().origin.x - 10);
    ear->events.clear();
    harness.tapAt(view, {60, 16});
    EXPECT_EQ(ear->events, (std::vector<std::string>{"open"}));

    // Removal was switched off earlier, so this clears the last flag that lets the row take
    // touches.
    view->setIsInteractive(false);
    ear->events.clear();
    harness.tapAt(view, {60, 16});
    EXPECT_TRUE(ear->events.empty());
    view->setShowSize(false);
    // The label hides at once, with no layout in between. This differs from the function
    // attachment, whose label is visible but empty.
    EXPECT_TRUE(view->sizeLabel()->isHidden());
}

}  // namespace

namespace {

// Buttons of one group light together when another object says so; the button's own notice and
// another group's are ignored. An empty title still gives a 16-point button.
TEST(LinkButtonTest, SharedHighlightByGroupAndTitleWidth) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    EXPECT_DOUBLE_EQ(F2LinkButton::buttonWithTitle("")->frame().size.width, 16);
    auto a = F2LinkButton::initWithFrame({0, 0, 80, 20});
    auto b = F2LinkButton::initWithFrame({0, 30, 80, 20});
    // This button gets no GUID, so it belongs to no group and must stay dark whatever is posted.
    auto loose = F2LinkButton::initWithFrame({0, 60, 80, 20});
    a->setGuid(std::string("g1"));
    b->setGuid(std::string("g2"));
    auto& center = platform::NotificationCenter::defaultCenter();
    // Posts a highlight change for one group. The sender tells a button whether the notice is its
    // own, and pump() lets pending work run before the test reads the buttons.
    const auto notice = [&](const std::string& guid, bool lit, std::shared_ptr<const void> sender) {
        platform::Value::Dictionary info;
        info["GUID"] = platform::Value(guid);
        info["highlighted"] = platform::Value(lit);
        center.post(F2LinkButton::kHighlightNotification, std::move(sender), platform::Value(std::move(info)));
        harness.pump();
    };
    notice("g1", true, nullptr);
    EXPECT_TRUE(a->isHighlighted());
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FALSE(loose->isHighlighted());
    // The notice asks for the light to go out, but it comes from the button itself, so the button
    // stays lit.
    notice("g1", false, a);  // its own notice
    EXPECT_TRUE(a->isHighlighted());
    // The group is taken from the notice and not from its sender: this button is in "g2", yet its
    // notice for "g1" puts the first one out.
    notice("g1", false, b);
    EXPECT_FALSE(a->isHighlighted());
}

// The outline rounds the top corners, the bottom ones, both or neither: a point just inside a
// rounded corner is outside the outline, inside a square one it is in.
TEST(LinkButtonTest, TheOutlineRoundsTheCornersAsked) {
    struct Case {
        bool top, bottom;
    };
    const platform::ui::Rect r{10, 20, 100, 40};
    for (const Case& c : std::vector<Case>{{true, true}, {true, false}, {false, true}, {false, false}}) {
        // The trace names the case in a failure: "10" means the top corners rounded and the bottom
        // ones square.
        SCOPED_TRACE(std::to_string(c.top) + std::to_string(c.bottom));
        const auto path = F2LinkButton::newPathForRoundedRect(r, 8, c.top, c.bottom);
        // The top left arc has its centre at (18, 28) and a radius of 8. The point (11, 21) is 7
        // away both ways, about 9.9 in all, so it lies outside a rounded corner but inside a
        // square one.
        EXPECT_EQ(path.contains({r.minX() + 1, r.minY() + 1}), !c.top);
        EXPECT_EQ(path.contains({r.maxX() - 1, r.minY() + 1}), !c.top);
        EXPECT_EQ(path.contains({r.minX() + 1, r.maxY() - 1}), !c.bottom);
        EXPECT_EQ(path.contains({r.maxX() - 1, r.maxY() - 1}), !c.bottom);
        EXPECT_TRUE(path.contains({r.midX(), r.midY()}));
        // Points just inside the middle of an edge are in the outline in all four cases, so
        // rounding takes away the corners only.
        EXPECT_TRUE(path.contains({r.midX(), r.minY() + 1}));
        EXPECT_TRUE(path.contains({r.minX() + 1, r.midY()}));
        const auto box = path.boundingBox();
        // Rounding must not shrink the outline: it still reaches x = 10 and y = 60. The tolerance
        // allows for rounding in the arithmetic of the curves.
        EXPECT_NEAR(box.minX(), r.minX(), 1e-9);
        EXPECT_NEAR(box.maxY(), r.maxY(), 1e-9);
    }
}

}  // namespace

namespace {

// A shortened pill takes the initial of the name's first part; a name that starts with white
// space has none, so it shortens to the rest of the name.
TEST(MessagePillTest, ANameStartingWithWhiteSpaceShortensToItsRest) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    struct Case {
        std::string name;
        std::string shortened;
    };
    const std::vector<Case> cases = {
        {" Beta", "Beta"},
        {"  Beta Gamma", "Beta Gamma"},
        {"Alpha Beta", "A. Beta"},
    };
    for (const auto& c : cases) {
        auto decorated = F2MessageDecoratedPresenceButton::button();
        decorated->setPerson(person(5001, c.name));
        // Forces the short form, so the result does not depend on whether the name would have
        // fitted.
        decorated->setIsTruncated(true);
        // For "  Beta Gamma" both spaces go and both words stay: "Beta" is not treated as a first
        // name and cut to "B.". The quotes in the message make leading spaces visible.
        EXPECT_EQ(decorated->presenceButton()->currentTitle(), c.shortened) << "'" << c.name << "'";
    }
}

}  // namespace
