// Alert wrappers and cells: the mail texts, the cells' texts, heights and colours, the header.
#include <gtest/gtest.h>

#include <cmath>
#include <list>

#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"
#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"
#include "src/alerts/ui/Cells/F2ALRTCell.h"
#include "src/alerts/ui/Cells/F2AlertCell.h"
#include "src/alerts/ui/Cells/F2AlertCellFactory.h"
#include "src/alerts/ui/Cells/F2ButtonCell.h"
#include "src/alerts/ui/Cells/F2ECOCell.h"
#include "src/alerts/ui/Cells/F2NLRTCell.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Views/F2SentimentLabel.h"
#include "src/alerts/ui/Wrappers/F2ALRTAlertWrapper.h"
#include "src/alerts/ui/Wrappers/F2ECOAlertWrapper.h"
#include "src/alerts/ui/Wrappers/F2NLRTAlertWrapper.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricEvent.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "tests/alerts/ui/AlertScreensSupport.h"

namespace {

using namespace alert_screens_test;
using DurirUzidido::DataLayer::Alert;

// This is 09:30 UTC on 03/14: 1552555800 modulo 86400 leaves 34200 seconds, or 9.5 hours. The time
// and date texts expected below are worked out from it, so changing it means changing them too:
// kNow - 60 reads "09:29" and kNow - 86400 falls on "03/13".
constexpr long kNow = 1552555800;  // the harness's clock

// Builds an alert whose entry id is the same "E1" for all, so tests tell alerts apart by their
// entry text. The application number picks the kind: 0 gives market, 1 news and 2 economic. A dial
// of 3 is what the header test uses for a suggested alert.
Alert alertOf(int application, const std::string& entry, int dial = 0) { return Alert("E1", AppQueue{application, dial}, entry); }

// Runs the steps by which a wrapper gets its fields: parse the metadata, store the alert, then
// fill the fields from the stored alert and the metadata. The metadata is a local that ends with
// this call while callers read the wrapper afterwards, so a wrapper must not hold on to the
// pointer given to updateFields.
std::shared_ptr<F2ALRTAlertWrapper> marketWrapper(const Alert& alert) {
    ACALRTMeta::AlrtMetadata meta;
    alert.ParseMetadata(meta);
    auto wrapper = F2ALRTAlertWrapper::create();
    wrapper->storeAlert(alert);
    wrapper->updateFields(wrapper->alert(), &meta);
    return wrapper;
}

// The market mail is HTML built from plain text, so each part has to be escaped before the parts
// are joined. The subject joins ticker, name and text with blanks; the body puts them on lines
// split by <br/> and adds the note last. A missing part must take its separator with it.
TEST(AlertWrapperTest, MarketTextsAndMail) {
    testing_support::ScreenHarness harness;
    const auto wrapper = marketWrapper(alertOf(0, marketEntry("a", kNow, "Up & away", "Watch <it>", "ABC US Equity", "A&B")));
    EXPECT_EQ(wrapper->briefTicker, std::optional<std::string>("A&B"));
    EXPECT_EQ(wrapper->parseKeyTicker, std::optional<std::string>("ABC US Equity"));
    EXPECT_EQ(wrapper->sentiment, std::optional<std::string>("POSITIVE"));
    // Traced: ticker "A&B" becomes "A&amp;B", the name "ABC Corp" has nothing to escape, and "Up &
    // away" becomes "Up &amp; away". The note's angle brackets in the body turn into &lt; and &gt;
    // in the same way, which keeps "<it>" from being read as a tag.
    EXPECT_EQ(wrapper->msgSubject(), "A&amp;B ABC Corp Up &amp; away");
    EXPECT_EQ(wrapper->msgBody(), "A&amp;B<br/>ABC Corp<br/>Up &amp; away<br/>Watch &lt;it&gt;");
    EXPECT_EQ(wrapper->zqText(), "");
    // No note, or an empty one, is none: three lines.
    for (const auto& note : {std::optional<std::string>(), std::optional<std::string>("")}) {
        SCOPED_TRACE(note ? "empty note" : "no note");
        // The entry is the same in both rounds except for the note, so the missing field and the
        // empty string have to end in the same state: no note in the wrapper and no trailing <br/>
        // in the body.
        const auto plain = marketWrapper(alertOf(0, marketEntry("b", kNow, "Text", note)));
        EXPECT_FALSE(plain->note);
        EXPECT_EQ(plain->msgBody(), "ABC<br/>ABC Corp<br/>Text");
    }
    // A security without a brief ticker: the mail leaves the ticker out.
    const auto nameOnly = marketWrapper(alertOf(0, marketEntry("d", kNow, "Volume above", "", "DEF LN Equity", "")));
    // The empty ticker in the entry becomes an absent value, not an empty string. That is why the
    // subject starts with the name itself and not with a blank, and the body with the name and not
    // with a break.
    EXPECT_FALSE(nameOnly->briefTicker);
    EXPECT_EQ(nameOnly->msgSubject(), "ABC Corp Volume above");
    EXPECT_EQ(nameOnly->msgBody(), "ABC Corp<br/>Volume above");
    // No security: nothing at all, the text included.
    Json::Value meta(Json::objectValue);
    // The metadata holds an id and no securities key. The entry does carry "Text", yet text() must
    // come back empty, because the market fields are filled together from a security.
    meta["alcfAlertIdHex"] = "c";
    const auto empty = marketWrapper(alertOf(0, alerts_test::entry(meta, WqsGen::Entity::formatDate(kNow), {}, "Text")));
    EXPECT_FALSE(empty->text());
    EXPECT_FALSE(empty->securityName);
    EXPECT_FALSE(empty->parseKeyTicker);
}

// News and economic wrappers go through the same three steps as the market one, parse, store and
// update, but each with its own metadata type.
TEST(AlertWrapperTest, NewsAndEconomicMail) {
    testing_support::ScreenHarness harness;
    const Alert news = alertOf(1, newsEntry("SUID1", kNow, "  Headline\t\n\t"));
    ACNLRTMeta::MetaDataJson newsMeta;
    news.ParseMetadata(newsMeta);
    auto newsWrapper = F2NLRTAlertWrapper::create();
    newsWrapper->storeAlert(news);
    newsWrapper->updateFields(newsWrapper->alert(), &newsMeta);
    EXPECT_EQ(newsWrapper->suid, std::optional<std::string>("SUID1"));
    // The two leading blanks go, but at the end just the last tab of "\t\n\t" is dropped; the tab
    // and newline before it stay in the subject.
    EXPECT_EQ(newsWrapper->msgSubject(), "Headline\t\n");
    // With a surprise the entry has subscription type 4 and the body gains a closing part; without
    // one the type is 2 and the body ends after "Revised". The shared part has no break at its
    // end, so each variant adds its own. The break here is written <br />, unlike the market
    // mail's <br/>, and the comparison is exact.
    for (const bool surprise : {false, true}) {
        SCOPED_TRACE(surprise);
        const Alert eco = alertOf(2, ecoEntry(17, kNow, "CPI", surprise));
        ACECOMeta::EcoTarvontfyMetadata ecoMeta;
        eco.ParseMetadata(ecoMeta);
        auto wrapper = F2ECOAlertWrapper::create();
        wrapper->storeAlert(eco);
        wrapper->updateFields(wrapper->alert(), &ecoMeta);
        EXPECT_EQ(wrapper->msgSubject(), "US: CPI");
        const std::string common = "US: CPI<br />Period: x<br />Prior: x<br />Survey: 1.5 (M:x, H:x, L:x)<br />Revised: x";
        EXPECT_EQ(wrapper->msgBody(), surprise ? common + " Surprise: 2.1 (x)<br />" : common + "<br />");
        EXPECT_EQ(wrapper->subscriptionType, surprise ? 4 : 2);
    }
}

// The mail app as the wrappers reach it: what compose was asked for, and whether it ran.
class ShareMail : public F2MessageAppInterface {
public:
    // The lookups find nothing. An attachment that reaches compose was therefore not made by this
    // provider, and a recipient would have to come from elsewhere too.
    std::shared_ptr<KXAMessagePerson> personWithUUID(std::uint32_t, const std::string&) override { return nullptr; }
    std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<KXAMessageAttachment> attachmentWithCommand(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<F2Segue> composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>& to, const std::string& s,
                                                       const std::string& b, const std::shared_ptr<KXAMessageAttachment>& a) override {
        // The arguments are recorded when the segue is built, whereas the entry in animated is
        // added when it is performed. A segue that is built and then dropped leaves the list as it
        // was, so the size of the list tells whether compose was really shown.
        recipient = to;
        subject = s;
        body = b;
        attachment = a;
        auto segue = F2Segue::segueWithApp(kF2AppNameMessage);
        // The test puts up one plain view controller and no app stack of its own, so the segue is
        // marked as not needing one.
        segue->setRequiresAppStack(false);
        // The handler holds a bare pointer to this object, so the ShareMail must outlive each
        // segue it hands out.
        segue->setPerform([this](F2Segue& performed) { animated.push_back(performed.animated()); });
        return segue;
    }
    std::shared_ptr<KXAMessagePerson> recipient;
    // Both start at "-", which no case expects, so a compose that has not run cannot pass for one
    // that was given an empty subject or body, as the news mail's body is.
    std::string subject = "-", body = "-";
    std::shared_ptr<KXAMessageAttachment> attachment;
    std::vector<bool> animated;  // one entry per compose shown
};

// How often the share was logged: as a named event, and as an alerts usage event (no argument).
struct ShareLogs {
    std::size_t events = 0, usage = 0;
};
// Returns running totals of what the database holds, not what was added since the last call, so
// callers compare the result with the number of shares so far.
ShareLogs shareLogs(F2Metrics& metrics) {
    // Events are written through a queue. Reading before it has drained could miss the share just
    // made.
    metrics.waitForQueue();
    ShareLogs logs;
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    metrics.manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
    for (const auto& group : groups) {
        // Events of one name come back as a group with a list of times, one for each logging.
        // Counting groups would give 1 after three shares; adding up the times gives 3.
        if (group->metricName == "ALERTS_SHARE_ALERT") logs.events += group->times.size();
    }
    std::vector<F2Metric::MetricUsageEvent> usage;
    metrics.manager()->database().getEvents(usage, F2Metric::MetricTypeUsage, F2Metric::Unsent, 1000);
    for (const auto& event : usage) {
        std::string meta;
        event.metaDataAsJSONString(meta, false);
        // Each match adds 1, since the bool turns into a number. The test looks for exact pieces
        // of JSON text with no blank after the colon, so it depends on the compact form asked for
        // above. An empty argument must be present as "" to count; a usage event without the
        // eventArg key would not.
        logs.usage += event.metricName() == "ALERTS" && meta.find(R"("eventName":"ALERTS_SHARE_ALERT")") != std::string::npos &&
                      meta.find(R"("eventArg":"")") != std::string::npos;
    }
    return logs;
}

// The share menu of each wrapper: "Cancel" does nothing; "Share via Message" logs the share (an
// event and an alerts usage event without argument) and opens mail compose, animated, with the
// wrapper's subject, body and attachment and no recipient. Without the mail app the person is told.
TEST(AlertWrapperTest, TheShareMenuLogsAndComposesMail) {
    testing_support::ScreenHarness harness;
    const auto metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
    const auto context = F2UserContext::create({.metrics = metrics});
    const auto mail = std::make_shared<ShareMail>();
    // The provider is registered on this one context, and share finds the mail app through the
    // context it is passed. The last part of the test passes a context without the provider and
    // gets the alert instead.
    context->interfaceManager()->registerProvider<F2MessageAppInterface>(mail);
    const auto controller = platform::ui::ViewController::create();
    harness.show(controller);
    const auto button = platform::ui::Button::create("Share");
    button->setFrame({10, 10, 80, 40});
    // The sheet is shown from this button, so it needs a frame and a place in a controller's view
    // that is already on screen. The pump after it lets that settle before the first share.
    controller->view()->addSubview(button);
    harness.pump();

    const Alert news = alertOf(1, newsEntry("SUID1", kNow, "Headline"));
    ACNLRTMeta::MetaDataJson newsMeta;
    news.ParseMetadata(newsMeta);
    const auto newsWrapper = F2NLRTAlertWrapper::create();
    newsWrapper->storeAlert(news);
    newsWrapper->updateFields(newsWrapper->alert(), &newsMeta);
    const Alert eco = alertOf(2, ecoEntry(17, kNow, "CPI", false));
    ACECOMeta::EcoTarvontfyMetadata ecoMeta;
    eco.ParseMetadata(ecoMeta);
    const auto ecoWrapper = F2ECOAlertWrapper::create();
    ecoWrapper->storeAlert(eco);
    ecoWrapper->updateFields(ecoWrapper->alert(), &ecoMeta);
    // The wrappers are held by their base type, so each case goes through the same share call and
    // differs just in what the wrapper supplies: the texts, and for news the attachment. A null
    // storyId means that compose must be given no attachment.
    const struct {
        const char* name;
        std::shared_ptr<F2AlertWrapper> wrapper;
        std::string subject, body;
        const char* storyId;  // the attachment, or none
    } cases[] = {
        {"market", marketWrapper(alertOf(0, marketEntry("a", kNow, "Up & away", "Watch <it>", "ABC US Equity", "A&B"))),
         "A&amp;B ABC Corp Up &amp; away", "A&amp;B<br/>ABC Corp<br/>Up &amp; away<br/>Watch &lt;it&gt;", nullptr},
        {"news", newsWrapper, "Headline", "", "SUID1"},
        {"economic", ecoWrapper, "US: CPI", "US: CPI<br />Period: x<br />Prior: x<br />Survey: 1.5 (M:x, H:x, L:x)<br />Revised: x<br />", nullptr},
    };
    // Grows by one per finished share and is not reset between cases. It is the expected total for
    // the composed mails and for both kinds of log, 1 after the market case and 3 after the
    // economic one.
    std::size_t shares = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round is cancelled and must leave all totals as they were. It comes before the
        // real share, so a count that moved too early shows up here and not in the sum afterwards.
        c.wrapper->share(button, controller, context);
        harness.pump();
        auto sheet = F2ActionSheet::visibleActionSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title(), "");
        std::vector<std::string> titles;
        for (const auto& entry : sheet->buttons()) titles.push_back(entry->button()->currentTitle());
        // "Cancel" is not among buttons(), though it is shown and can be tapped by its title, so
        // the list holds the one real choice.
        EXPECT_EQ(titles, std::vector<std::string>{"Share via Message"});
        harness.tap("Cancel");
        // Lets the sheet finish closing; the next check asks that none be visible, and the second
        // share opens a new one.
        harness.advance(1);
        EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
        EXPECT_EQ(mail->animated.size(), shares) << "Cancel composed a mail";
        EXPECT_EQ(shareLogs(*metrics).events, shares) << "Cancel logged a share";

        c.wrapper->share(button, controller, context);
        harness.pump();
        ASSERT_TRUE(F2ActionSheet::visibleActionSheet());
        harness.tap("Share via Message");
        harness.advance(1);
        ++shares;
        // This has to stop the test on failure, because back() on an empty vector is undefined.
        ASSERT_EQ(mail->animated.size(), shares);
        EXPECT_TRUE(mail->animated.back());
        EXPECT_FALSE(mail->recipient);
        EXPECT_EQ(mail->subject, c.subject);
        EXPECT_EQ(mail->body, c.body);
        if (c.storyId) {
            ASSERT_TRUE(mail->attachment);
            // The wrapper made its own attachment object, so the two are compared by descriptor
            // and MIME type; comparing the pointers would fail even for equal content.
            const auto expected = KXAMessageAttachment::attachmentWithStoryId(c.storyId);
            EXPECT_EQ(mail->attachment->descriptor(), expected->descriptor());
            EXPECT_EQ(mail->attachment->mimeType(), expected->mimeType());
        } else {
            EXPECT_FALSE(mail->attachment);
        }
        const auto logs = shareLogs(*metrics);
        EXPECT_EQ(logs.events, shares);
        EXPECT_EQ(logs.usage, shares);
    }
    // Shown from a bar item as from a view; from nothing, not at all.
    cases[0].wrapper->share(platform::ui::BarButtonItem::create("Share"), controller, context);
    harness.pump();
    ASSERT_TRUE(F2ActionSheet::visibleActionSheet());
    // The bar item's sheet has to be gone before the share from a null source, or the check that
    // no sheet is visible would find this one.
    F2ActionSheet::visibleActionSheet()->dismissAnimated(false);
    cases[0].wrapper->share(nullptr, controller, context);
    harness.pump();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());

    // Without the mail app: the person is told.
    const auto bare = F2UserContext::create({});
    cases[0].wrapper->share(button, controller, bare);
    harness.pump();
    harness.tap("Share via Message");
    harness.advance(1);
    // Stops the test if no alert is up, since the next line takes the last one.
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().back()->message(), "Not available in this build");
    harness.tapAlertButton("OK");
    // The total is still that of the three cases: the share through the bare context did not reach
    // the provider registered on the other one.
    EXPECT_EQ(mail->animated.size(), shares);
}

// Each test gets a fresh harness and table. The harness is declared first, so it is up before the
// table is made and goes away after it. The table is 320 wide, the width the tests also give their
// cells, so measured and laid-out rows wrap their text alike.
class AlertCellsTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness;
    std::shared_ptr<platform::ui::TableView> table = platform::ui::TableView::create({0, 0, 320, 480});
};

// Follows one market cell through its states, configured, highlighted, released, read and made
// ready for reuse, and compares the measured heights of rows with and without a note.
TEST_F(AlertCellsTest, MarketCellTextsColoursAndHeight) {
    auto cell = F2ALRTCell::cell();
    cell->setFrame({0, 0, 320, 120});
    const Alert alert = alertOf(0, marketEntry("a", kNow, "Crossed above", "Note text"));
    cell->configureWithAlert(&alert);
    EXPECT_EQ(cell->security()->text(), "ABC");
    EXPECT_EQ(cell->tickerName()->text(), "ABC Corp");
    EXPECT_EQ(cell->mainText()->textColor(), F2GlobalUIColor::green2());
    EXPECT_EQ(cell->note()->text(), "Note text");
    // Highlighted: black; released: the sentiment's colour again.
    cell->setHighlightedColors(true);
    EXPECT_EQ(cell->mainText()->textColor(), F2GlobalUIColor::black());
    cell->setHighlightedColors(false);
    EXPECT_EQ(cell->mainText()->textColor(), F2GlobalUIColor::green2());
    // The height counts the note's gap only with a note.
    auto& factory = F2AlertCellFactory::instance();
    const float withNote = F2AlertCellFactory::heightForAlert(&alert, *table);
    const Alert bare = alertOf(0, marketEntry("b", kNow, "Crossed above"));
    const float withoutNote = F2AlertCellFactory::heightForAlert(&bare, *table);
    // A note adds the gap and at least some text height, so the difference has to be greater than
    // the margin alone.
    EXPECT_GT(withNote, withoutNote + ACVerticalMargin);
    const Alert emptyNote = alertOf(0, marketEntry("c", kNow, "Crossed above", ""));
    EXPECT_FLOAT_EQ(F2AlertCellFactory::heightForAlert(&emptyNote, *table), withoutNote) << "an empty note is no note";
    // The factory measures with a market cell of its own, which has taken the table's width by
    // now. At another width the text would wrap differently and the height would not fit the row.
    EXPECT_FLOAT_EQ(static_cast<float>(factory.alrtCell->frame().size.width), 320.f);
    // At scale 2 every part is on half points.
    EXPECT_EQ(std::fmod(withoutNote * 2, 1.0f), 0.0f);
    // Read alerts dim their labels, not their buttons.
    cell->setInteracted(true);
    EXPECT_DOUBLE_EQ(cell->security()->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(cell->headerView()->timeLabel()->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(cell->headerView()->starButton()->alpha(), 1.0);
    // A cell taken up again for another alert must not stay dimmed, so making it ready for reuse
    // brings the labels back to full opacity.
    cell->prepareForReuse();
    EXPECT_DOUBLE_EQ(cell->security()->alpha(), 1.0);
}

// The ticker line of a market row: with no brief ticker the name still stands on it, below the
// header band, and the text follows under it; with nothing for the line the text moves up.
TEST_F(AlertCellsTest, MarketCellWithoutBriefTickerKeepsTheNameOnItsLine) {
    auto cell = F2ALRTCell::cell();
    const Alert full = alertOf(0, marketEntry("a", kNow, "Volume above 2,000,000"));
    // The row height of a complete alert with the same text serves as the yardstick. Both cases
    // below lack the ticker, and one the name too, but must measure the same, because the ticker
    // line is counted even when nothing stands on it.
    const float rowHeight = F2AlertCellFactory::heightForAlert(&full, *table);
    Json::Value bareMeta(Json::objectValue);
    bareMeta["alcfAlertIdHex"] = "c";
    // The securities key is there but its list is empty, unlike the wrapper test's entry, which
    // has no such key.
    bareMeta["securities"] = Json::Value(Json::arrayValue);
    struct Case {
        const char* name;
        Alert alert;
        bool nameShown;
    };
    const Case cases[] = {
        {"name only", alertOf(0, marketEntry("b", kNow, "Volume above 2,000,000", "", "DEF LN Equity", "")), true},
        {"no security", alertOf(0, alerts_test::entry(bareMeta, WqsGen::Entity::formatDate(kNow), {}, "Volume above 2,000,000")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(F2AlertCellFactory::heightForAlert(&c.alert, *table), rowHeight) << "the line is counted either way";
        cell->setFrame({0, 0, 320, rowHeight});
        // One cell serves both cases in turn, so the second also shows that the name line of the
        // first no longer pushes the text down.
        cell->configureWithAlert(&c.alert);
        EXPECT_EQ(cell->security()->text(), "");
        const auto name = cell->tickerName()->frame();
        const auto text = cell->mainText()->frame();
        if (c.nameShown) {
            EXPECT_EQ(cell->tickerName()->text(), "ABC Corp");
            EXPECT_GE(name.minY(), 0) << "the name sits under the header band, not over it";
            EXPECT_GE(text.minY(), name.maxY());
        } else {
            EXPECT_DOUBLE_EQ(text.minY(), ACVerticalMarginNarrow);
        }
        // The label's frame is relative to its own superview, so its bounds are converted to the
        // cell before the bottom edge is compared with the row height.
        EXPECT_LE(cell->mainText()->convertRect(cell->mainText()->bounds(), cell.get()).maxY(), rowHeight);
    }
}

// The sentiment is matched with its case: "POSITIVE" gives green, "NEGATIVE" red, and "positive"
// counts as unknown and gives white. The colour goes to the text, or to the background when the
// label is inverted.
TEST_F(AlertCellsTest, SentimentColoursAreExact) {
    auto label = F2SentimentLabel::create();
    const struct {
        const char* sentiment;
        platform::ui::Color colour;
    } cases[] = {{"POSITIVE", F2GlobalUIColor::green2()}, {"NEGATIVE", F2GlobalUIColor::red1()}, {"positive", platform::ui::Color::white(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentiment);
        // The flag is set before the sentiment in both halves, so each check reads a colour that
        // was picked with the flag in its final state.
        label->setInverted(false);
        label->setSentiment(std::string(c.sentiment));
        EXPECT_EQ(label->textColor(), c.colour);
        label->setInverted(true);
        label->setSentiment(std::string(c.sentiment));
        EXPECT_EQ(label->backgroundColor(), std::optional<platform::ui::Color>(c.colour));
    }
}

// Both cells are reused from one alert to the next, so what one shows, a badge or a surprise row,
// must be taken back when the next lacks it.
TEST_F(AlertCellsTest, NewsDevelopingHeadlineAndEconomicSurpriseRow) {
    auto news = F2NLRTCell::cell();
    news->setFrame({0, 0, 320, 90});
    const struct {
        const char* text;
        bool badge;
        const char* shown;
    } cases[] = {{"*ABC CEO TO SPEAK", true, "              ABC CEO TO SPEAK"},
                 {"ABC CEO TO SPEAK", false, "ABC CEO TO SPEAK"},
                 {"**Two", true, "              *Two"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The call returns the text to show and also sets the badge, which the next line reads.
        // One leading star is replaced by 14 blanks that leave room for the badge: "**Two" loses
        // its first star and keeps the second. The cases go on, off, on, so the badge has to
        // change each time.
        EXPECT_EQ(news->eyebrowString(c.text), c.shown);
        EXPECT_EQ(news->developingBadge()->isHidden(), !c.badge);
    }
    auto eco = F2ECOCell::cell();
    eco->setFrame({0, 0, 320, 160});
    const Alert withSurprise = alertOf(2, ecoEntry(17, kNow, "CPI", true));
    eco->configureWithAlert(&withSurprise);
    // With the surprise row shown the top line starts with three blanks. The same cell, configured
    // below for an alert without a surprise, must drop them again.
    EXPECT_EQ(eco->topline->text(), "   US: CPI");
    EXPECT_FALSE(eco->surprise->isHidden());
    EXPECT_EQ(eco->surpriseV->text(), "2.1 Std Devs ");
    EXPECT_EQ(eco->stdDev->text(), "(1 Std Dev = x)");
    // Drawn light on the dark cell, black while the row is highlighted, light again after.
    EXPECT_EQ(eco->stdDev->textColor(), UIColorF2Theme::F2white());
    eco->setHighlighted(true, false);
    EXPECT_EQ(eco->stdDev->textColor(), F2GlobalUIColor::black());
    eco->setHighlighted(false, false);
    EXPECT_EQ(eco->stdDev->textColor(), UIColorF2Theme::F2white());
    const Alert without = alertOf(2, ecoEntry(18, kNow, "GDP", false));
    eco->configureWithAlert(&without);
    EXPECT_EQ(eco->topline->text(), "US: GDP");
    EXPECT_TRUE(eco->surprise->isHidden());
    // The surprise row counts in the height for subscription type 4, with or without a surprise;
    // another type with a surprise shows no row 5 and no blanks, and measures no extra row.
    const auto ecoOf = [](int type, bool surprise) {
        // Type and surprise are set apart here. ecoEntry ties them together, 4 with a surprise and
        // 2 without, which would not show which of the two the height follows.
        auto meta = alerts_test::ecoMeta(type, 19);
        meta["country"] = "US";
        // Without a surprise the key is left out, not set to an empty string.
        if (surprise) meta["surprise"] = "2.1";
        return alertOf(2, alerts_test::entry(meta, WqsGen::Entity::formatDate(kNow), {}, "CPI"));
    };
    const Alert typeFour = ecoOf(4, false), otherWithSurprise = ecoOf(2, true), otherWithout = ecoOf(2, false);
    eco->configureWithAlert(&otherWithSurprise);
    EXPECT_EQ(eco->topline->text(), "US: CPI");
    EXPECT_TRUE(eco->surprise->isHidden());
    // The space the fifth row takes is the label's height plus a gap of 2. A label 18 high, for
    // example, would make a type 4 row 20 higher than one of type 2.
    const double rowFive = eco->surprise->frame().size.height + 2;
    const auto height = [&](const Alert& alert) { return F2AlertCellFactory::heightForAlert(&alert, *table); };
    EXPECT_DOUBLE_EQ(height(withSurprise), height(typeFour));
    EXPECT_DOUBLE_EQ(height(otherWithSurprise), height(otherWithout));
    EXPECT_DOUBLE_EQ(height(typeFour) - height(otherWithout), rowFive);
}

// One cell is configured for an alert of today and then for an older, suggested one, so the
// header's labels have to come and go on reuse. The last part uses the plain cell that stands in
// for an alert of unknown kind.
TEST_F(AlertCellsTest, HeaderPlacesTimeDateKindAndTheUnknownApplicationRow) {
    auto cell = F2ALRTCell::cell();
    cell->setFrame({0, 0, 320, 120});
    const Alert today = alertOf(0, marketEntry("a", kNow - 60, "Text"));
    cell->configureWithAlert(&today);
    const auto& header = cell->headerView();
    EXPECT_EQ(header->timeLabel()->text(), "09:29");
    EXPECT_DOUBLE_EQ(header->timeLabel()->frame().origin.x, ACHorizontalMargin);
    // The alert is one minute older than the clock and on the same day, so the time alone is
    // enough.
    EXPECT_TRUE(header->dateLabel()->isHidden());
    EXPECT_EQ(header->typeLabel()->text(), "Market");
    // The kind starts 10 points after the time label's right edge, so its place follows from the
    // width of the time text.
    EXPECT_DOUBLE_EQ(header->typeLabel()->frame().origin.x, header->timeLabel()->frame().origin.x + header->timeLabel()->frame().size.width + 10);
    EXPECT_TRUE(header->suggestedLabel()->isHidden());
    // A suggested alert of the day before.
    const Alert earlier = alertOf(0, marketEntry("b", kNow - 86400, "Text"), 3);
    cell->configureWithAlert(&earlier);
    EXPECT_FALSE(header->dateLabel()->isHidden());
    EXPECT_EQ(header->dateLabel()->text(), "03/13");
    EXPECT_FALSE(header->suggestedLabel()->isHidden());
    header->setInDetailView(true);
    // The flag is set after the detail view was chosen and must not bring the label back: in the
    // detail view it stays hidden, as the star does, even for a suggested alert.
    header->setSuggested(true);
    EXPECT_TRUE(header->suggestedLabel()->isHidden());
    EXPECT_TRUE(header->starButton()->isHidden());
    // No action delegate: the star stays off.
    header->starButton()->setSelected(true);
    header->star();
    EXPECT_FALSE(header->starButton()->isSelected());
    // An alert of no known application: the error row, height 0.
    EXPECT_EQ(F2AlertCellFactory::heightForAlert(&Alert::InvalidAlert(), *table), 0.f);
    auto error = F2AlertCell::cellFromLayout();
    error->configureWithAlert(&Alert::InvalidAlert());
    // The error row has no label of its own for its message; the header's time label carries it.
    // The row also takes no touches, so it cannot be opened or starred.
    EXPECT_EQ(error->headerView()->timeLabel()->text(), "There was a problem loading this alert");
    EXPECT_TRUE(error->headerView()->starButton()->isHidden());
    EXPECT_FALSE(error->isUserInteractionEnabled());
}

// Every date text of the alert screens comes from the one shared formatter: a formatter put in its
// place (here two hours east) moves the header's time and date, and the two formats never leak
// into each other.
TEST_F(AlertCellsTest, TheSharedFormatterGivesEveryHeaderItsDateTexts) {
    auto& ui = F2ACUI::instance();
    EXPECT_EQ(&ui, &F2ACUI::instance());
    // The formatter belongs to a single shared object that outlives this test, so the original is
    // kept and put back below. Left in place, the replacement would shift the times seen by later
    // tests.
    const auto original = ui.dateFormatter();
    ASSERT_TRUE(original);
    // 09:30 plus 15 hours is 24:30, just past midnight, so the UTC day has already changed to
    // 03/15. Two hours further east that is 02:30 on the same date.
    const platform::Date late{static_cast<double>(kNow + 15 * 3600)};  // 00:30 the next day, UTC
    EXPECT_EQ(F2ACUI::timeStringFromDate(late), "00:30");
    EXPECT_EQ(F2ACUI::dateStringFromDate(late), "03/15");
    auto east = platform::text::DateFormatter::create();
    east->setTimeZone(platform::text::TimeZone::forSecondsFromGMT(2 * 3600));
    ui.setDateFormatter(east);
    EXPECT_EQ(F2ACUI::timeStringFromDate(late), "02:30");
    EXPECT_EQ(F2ACUI::dateStringFromDate(late), "03/15");
    // The time is asked for again after the date. Both texts come from one formatter, so a date
    // format left set on it would show up here.
    EXPECT_EQ(F2ACUI::timeStringFromDate(late), "02:30");
    auto cell = F2ALRTCell::cell();
    cell->setFrame({0, 0, 320, 120});
    const Alert earlier = alertOf(0, marketEntry("a", kNow - 86400 + 15 * 3600, "Text"));  // 00:30 UTC on 03/14
    cell->configureWithAlert(&earlier);
    EXPECT_EQ(cell->headerView()->timeLabel()->text(), "02:30");
    ui.setDateFormatter(original);
    // The cell is configured again so that its time text is made anew with the restored formatter.
    cell->configureWithAlert(&earlier);
    EXPECT_EQ(cell->headerView()->timeLabel()->text(), "00:30");
}

// A news row laid out at the height measured for it ends 10 points below its wire line, whatever
// the headline: developing (the badge's blanks counted), plain, without a wire name (the gap is
// kept, the line takes no room) and too long for the 11-line limit.
TEST_F(AlertCellsTest, ANewsRowFitsTheHeightMeasuredForIt) {
    std::string longText;
    // 400 words of 9 characters each, blank included, make 3600 characters, far more than 11 lines
    // hold at a width of 320.
    for (int word = 0; word < 400; ++word) longText += "HEADLINE ";
    const auto entry = [](const std::string& text, const char* wireName) {
        auto meta = alerts_test::nlrtMeta("S1", "C-S1");
        meta["WireName"] = wireName;
        return alertOf(1, alerts_test::entry(meta, WqsGen::Entity::formatDate(kNow), {}, text));
    };
    const struct {
        const char* name;
        Alert alert;
        bool badge;
        const char* wire;
    } cases[] = {
        {"developing", entry("*ABC CEO TO SPEAK AT THE ANNUAL MEETING", "Wire"), true, "Wire"},
        {"plain", entry("ABC CEO TO SPEAK AT THE ANNUAL MEETING", "Wire"), false, "Wire"},
        {"no wire name", entry("ABC CEO TO SPEAK", ""), false, ""},
        {"long", entry(longText, "Wire"), false, "Wire"},
    };
    auto cell = F2NLRTCell::cell();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order is that of a table: the height is measured first, then the cell gets that
        // height and is filled. The checks then show whether measuring and layout agree.
        const float height = F2AlertCellFactory::heightForAlert(&c.alert, *table);
        cell->setFrame({0, 0, 320, height});
        cell->configureWithAlert(&c.alert);
        const auto headline = cell->title();
        // rfind with start position 0 can match at the very beginning alone, so this asks whether
        // the text starts with the 14 blanks kept for the badge.
        EXPECT_EQ(headline->text().rfind(std::string(14, ' '), 0) == 0, c.badge);
        EXPECT_EQ(cell->developingBadge()->isHidden(), !c.badge);
        EXPECT_EQ(cell->wire()->text(), c.wire);
        // Both labels are converted to the cell's coordinates, so their edges can be compared with
        // each other and with the row height.
        const auto titleFrame = headline->convertRect(headline->bounds(), cell.get());
        const auto wireFrame = cell->wire()->convertRect(cell->wire()->bounds(), cell.get());
        EXPECT_LE(titleFrame.size.height, 11 * headline->font().size);
        EXPECT_DOUBLE_EQ(wireFrame.minY(), titleFrame.maxY() + ACVerticalMargin);
        // Looks at the first character, which is the terminator for an empty wire name. The line
        // then has no height, yet it still starts one margin below the headline.
        if (!*c.wire) {
            EXPECT_DOUBLE_EQ(wireFrame.size.height, 0);
        }
        EXPECT_NEAR(wireFrame.maxY() + ACFooterSpacing, height, 1.0);
    }
    // The limit holds in the height too: more text adds nothing.
    const Alert longer = entry(longText + longText, "Wire");
    // Twice the text must measure the same as the long case. That case is reached by its place in
    // the table, and the developing one below likewise, so a row added before either changes what
    // is tested.
    EXPECT_FLOAT_EQ(F2AlertCellFactory::heightForAlert(&longer, *table), F2AlertCellFactory::heightForAlert(&cases[3].alert, *table));
    // A highlight turns both texts black and presses the badge; its end restores them.
    cell->configureWithAlert(&cases[0].alert);
    cell->setHighlighted(true, false);
    EXPECT_EQ(cell->title()->textColor(), F2GlobalUIColor::black());
    EXPECT_EQ(cell->wire()->textColor(), F2GlobalUIColor::black());
    EXPECT_EQ(cell->developingBadge()->image(), platform::ui::Image::named("ic_developing_pressed.png"));
    cell->setHighlighted(false, false);
    EXPECT_EQ(cell->title()->textColor(), F2GlobalUIColor::white());
    // The two labels return to different colours, white for the headline and the bottom line's
    // colour for the wire, so each must get back its own.
    EXPECT_EQ(cell->wire()->textColor(), F2ACUI::bottomLineColor());
    EXPECT_EQ(cell->developingBadge()->image(), platform::ui::Image::named("ic_developing.png"));
}

// The market detail's command row: centred blue Avenir Black on the button colour, which the
// cell paints itself (no inset themed background view).
TEST_F(AlertCellsTest, TheButtonRowIsACentredCommand) {
    const auto cell = F2ButtonCell::cellWithTitle("View Quote & Related News", "ABC US Equity");
    EXPECT_EQ(cell->command(), "ABC US Equity");
    EXPECT_EQ(cell->reuseIdentifier(), "");
    const auto label = cell->textLabel();
    EXPECT_EQ(label->text(), "View Quote & Related News");
    EXPECT_EQ(label->textAlignment(), platform::ui::TextAlignment::Center);
    EXPECT_EQ(label->textColor(), F2ACUI::segueButtonTextColor());
    EXPECT_EQ(label->font(), F2ACUI::segueButtonFont());
    EXPECT_EQ(cell->selectionStyle(), platform::ui::TableViewCellSelectionStyle::Blue);
    EXPECT_FALSE(cell->backgroundImageView());
    EXPECT_EQ(cell->cellBackgroundColor(), std::optional<platform::ui::Color>(F2ACUI::segueButtonColor()));
}

// The survey's mean, high and low stand beside the survey unless the survey is exactly "--".
TEST_F(AlertCellsTest, EconomicAveragesHideOnlyForADoubleDash) {
    auto eco = F2ECOCell::cell();
    eco->setFrame({0, 0, 320, 160});
    // The near misses show that the survey is compared whole and untrimmed: a single dash, or a
    // blank before or after the two dashes, keeps the averages visible.
    const struct {
        const char* survey;
        bool hidden;
    } cases[] = {{"--", true}, {"-", false}, {" --", false}, {"-- ", false}, {"1.5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("survey '") + c.survey + "'");
        auto meta = alerts_test::ecoMeta(2, 21);
        meta["survey"] = c.survey;
        // The three averages are given in each case, also for "--", so they are hidden because of
        // the survey and not because they are missing. Their text is still made while the label is
        // hidden.
        meta["surveyMean"] = "1.6";
        meta["surveyHigh"] = "1.9";
        meta["surveyLow"] = "1.1";
        const Alert alert = alertOf(2, alerts_test::entry(meta, WqsGen::Entity::formatDate(kNow), {}, "CPI"));
        eco->configureWithAlert(&alert);
        EXPECT_EQ(eco->averages->isHidden(), c.hidden);
        EXPECT_EQ(eco->averages->text(), " (M:1.6, H:1.9, L:1.1)");
        // The averages start exactly where the survey value ends, so their place moves with the
        // survey label's width. The gap seen on screen comes from the blank at the start of their
        // text.
        EXPECT_DOUBLE_EQ(eco->averages->frame().origin.x, eco->surveyV->frame().maxX());
    }
}

}  // namespace
