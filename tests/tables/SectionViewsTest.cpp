#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Image.h"
#include "src/tables/F2TableView/F2TableSectionSelectAllHeader.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/tables/F2TableView/F2TableViewSectionFooter.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::Color;
using platform::ui::TableViewStyle;
using tables_test::RecordingDelegate;
using tables_test::RowsSource;
using tables_test::TableScope;

namespace {

struct Shown {
    std::optional<double> height;
    std::shared_ptr<platform::ui::View> view;
};

Shown header(F2TableView& table, std::size_t s) {
    auto proxy = table.f2Delegate();
    return {proxy->heightForHeader(table, s), proxy->viewForHeader(table, s)};
}

Shown footer(F2TableView& table, std::size_t s) {
    auto proxy = table.f2Delegate();
    return {proxy->heightForFooter(table, s), proxy->viewForFooter(table, s)};
}

}  // namespace

TEST(SectionViewsTest, TitlesBecomeThemedViewsWithFixedHeights) {
    TableScope scope;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1, 1, 1});
    source->headers = {std::string("Top Quotes"), std::nullopt, std::string()};
    source->footers = {std::string(), std::nullopt, std::nullopt};
    auto plain = scope.showTable(TableViewStyle::Plain, source, delegate);

    auto h0 = header(*plain, 0);
    EXPECT_EQ(h0.height, 20);
    auto titled = std::dynamic_pointer_cast<F2TableViewSectionHeader>(h0.view);
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->titleLabel()->text(), "TOP QUOTES");
    EXPECT_EQ(titled->section(), 0u);
    EXPECT_EQ(titled->backgroundColor(), plain->sectionHeaderBackgroundColor);
    // No title, or an empty one: no header.
    for (std::size_t s : {1u, 2u}) {
        EXPECT_FALSE(header(*plain, s).height) << s;
        EXPECT_FALSE(header(*plain, s).view) << s;
    }
    // An empty footer title is a footer; the last section of a plain table gets the closing footer.
    auto f0 = footer(*plain, 0);
    EXPECT_EQ(f0.height, 40);
    auto note = std::dynamic_pointer_cast<F2TableViewSectionFooter>(f0.view);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->titleLabel()->text(), "");
    EXPECT_EQ(note->frame().height(), 40);
    EXPECT_FALSE(footer(*plain, 1).height);
    EXPECT_FALSE(footer(*plain, 1).view);
    auto last = footer(*plain, 2);
    EXPECT_EQ(last.height, 1);
    ASSERT_TRUE(last.view);
    EXPECT_EQ(last.view->frame().height(), 0);
    EXPECT_EQ(last.view->backgroundColor(), Color::clear());
    plain->hidesSeparatorBelowLastCell = false;
    EXPECT_FALSE(footer(*plain, 2).height);

    // Grouped: a title gives 25 points; section 0 without title a spacer of both heights.
    source->headers = {std::nullopt, std::string("b")};
    auto grouped = scope.showTable(TableViewStyle::Grouped, source, delegate);
    EXPECT_EQ(header(*grouped, 0).height, 20);
    EXPECT_EQ(header(*grouped, 0).view->frame().size.width, 0);
    EXPECT_EQ(header(*grouped, 1).height, 25);
    source->rows = {1};
    grouped->reloadData();
    EXPECT_EQ(header(*grouped, 0).height, 10);
}

// Section titles are shown in capitals letter by letter, accented and non-Latin letters too.
TEST(SectionViewsTest, TitlesShowInCapitalsOfEveryScript) {
    for (bool pad : {false, true}) {
        TableScope scope(tables_test::tableOptions(pad));
        auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1, 1, 1});
        source->headers = {std::string("Café crème"), std::string("Straße"), std::string("Акции")};
        auto table = scope.showTable(TableViewStyle::Plain, source, std::make_shared<RecordingDelegate>());
        for (const char* shown : {"CAFÉ CRÈME", "STRASSE", "АКЦИИ"}) {
            EXPECT_TRUE(scope.harness().find(testing_support::ViewQuery::text(shown))) << shown << (pad ? " pad" : " phone");
        }
        scope.harness().savePng(pad ? "section-titles-pad" : "section-titles-phone");
    }
}

// Taps on the header and footer the proxy builds for a section reach the delegate with that
// section, even after the view has been told of another one.
TEST(SectionViewsTest, TapsReportTheSectionFirstAddedFor) {
    TableScope scope;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1, 1, 1});
    source->headers = {std::nullopt, std::string("b")};
    source->footers = {std::nullopt, std::string("Quotes are delayed.")};
    auto table = scope.showTable(TableViewStyle::Plain, source, delegate);
    auto sectionHeader = std::dynamic_pointer_cast<F2TableViewSectionHeader>(table->headerViewForSection(1));
    auto sectionFooter = std::dynamic_pointer_cast<F2TableViewSectionFooter>(table->footerViewForSection(1));
    ASSERT_TRUE(sectionHeader);
    ASSERT_TRUE(sectionFooter);
    sectionHeader->willAddToTableView(*table, 2);
    sectionFooter->willAddToTableView(*table, 2);
    scope.harness().tap(sectionHeader);
    scope.harness().advance(platform::ui::TapGestureRecognizer::kMaximumTapInterval);
    scope.harness().tap(sectionFooter);
    scope.harness().advance(platform::ui::TapGestureRecognizer::kMaximumTapInterval);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"header 1", "header 1"}));
}

// Every row but the very last of a plain list has its hairline; the line comes back when the
// row stops being the last one, and stays when the table is asked to keep it.
TEST(SectionViewsTest, NoSeparatorUnderTheLastRowOfAPlainList) {
    for (bool pad : {false, true}) {
        TableScope scope(tables_test::tableOptions(pad));
        auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{2, 2});
        auto table = scope.showTable(TableViewStyle::Plain, source);
        const Color line = Color::hex(0xFF0000);
        table->setSeparatorColor(line);
        auto lineUnder = [&](std::size_t s, std::size_t r) {
            table->superview()->layoutIfNeeded();
            auto shot = scope.harness().screenshot(*table);
            const double scale = shot->pixelWidth() / table->bounds().width();
            const auto row = table->rectForRow(platform::ui::IndexPath::forRow(r, s));
            const Color c = shot->pixel(static_cast<int>(row.midX() * scale), static_cast<int>(row.maxY() * scale) - 1);
            return c.red > 0.9 && c.green < 0.1;
        };
        EXPECT_TRUE(lineUnder(0, 0)) << pad;
        EXPECT_TRUE(lineUnder(0, 1)) << pad;
        EXPECT_TRUE(lineUnder(1, 0)) << pad;
        EXPECT_FALSE(lineUnder(1, 1)) << pad;
        scope.harness().savePng(pad ? "tables-plain-last-row-pad" : "tables-plain-last-row-phone");

        source->rows = {2, 3};
        table->insertRows({platform::ui::IndexPath::forRow(2, 1)}, platform::ui::TableViewRowAnimation::None);
        scope.harness().pump();
        EXPECT_TRUE(lineUnder(1, 1)) << pad;
        EXPECT_FALSE(lineUnder(1, 2)) << pad;

        table->hidesSeparatorBelowLastCell = false;
        table->reloadData();
        EXPECT_TRUE(lineUnder(1, 2)) << pad;
    }
}

// A control placed in a header (a "SEE MORE" button) takes its own tap; a tap elsewhere on the
// header is the header's.
TEST(SectionViewsTest, AControlInAHeaderTakesItsOwnTap) {
    TableScope scope;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1});
    auto table = scope.showTable(TableViewStyle::Plain, source, delegate);
    auto sectionHeader = F2TableViewSectionHeader::create({0, 300, 320, 30});
    sectionHeader->willAddToTableView(*table, 0);
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, {220, 0, 100, 30});
    button->setTitle(std::string("SEE MORE"));
    int pressed = 0;
    button->addAction(platform::ui::ControlEvents::TouchUpInside, [&](platform::ui::Control&, const platform::ui::Event*) { ++pressed; });
    sectionHeader->addSubview(button);
    table->addSubview(sectionHeader);
    scope.harness().pump();
    scope.harness().tap(button);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(delegate->events, std::vector<std::string>{});
    scope.harness().tapAt(sectionHeader, {60, 15});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(delegate->events, std::vector<std::string>{"header 0"});
}

TEST(SectionViewsTest, BackgroundsAndHairlinesTakeOwnThenTableColours) {
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1});
    auto table = scope.showTable(TableViewStyle::Plain, source, std::make_shared<RecordingDelegate>());
    auto own = F2TableViewSectionHeader::header();
    own->sectionHeaderBackgroundColor = Color::hex(0x112233);
    own->willAddToTableView(*table, 0);
    EXPECT_EQ(own->backgroundColor(), Color::hex(0x112233));
    EXPECT_EQ(own->titleLabel()->backgroundColor(), Color::hex(0x112233));
    EXPECT_EQ(own->etchedView()->backgroundColor(), Color::hex(0x112233));

    table->sectionHeaderEtchedColor = Color::hex(0x444444);
    table->sectionHeaderBackgroundColor = Color::hex(0x222222, 0.5);
    auto taken = F2TableViewSectionHeader::header();
    taken->willAddToTableView(*table, 0);
    EXPECT_EQ(taken->backgroundColor(), Color::hex(0x222222, 0.5));
    EXPECT_EQ(taken->titleLabel()->backgroundColor(), Color::clear());
    EXPECT_EQ(taken->etchedView()->backgroundColor(), Color::hex(0x222222, 0.5));
    EXPECT_EQ(taken->etchedViewCover()->backgroundColor(), Color::hex(0x222222, 0.5)) << "the etched colour is not drawn";
}

TEST(SectionViewsTest, FooterNotesLineUpWithTheCells) {
    for (auto [width, margin] : {std::pair{15.0, 5.0}, {320.0, 10.0}, {399.0, 10.0}, {400.0, 31.0}, {550.0, 33.0}, {1024.0, 45.0}}) {
        EXPECT_DOUBLE_EQ(F2TableViewSectionFooter::groupedCellMarginWithTableWidth(width), margin) << width;
    }
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1});
    auto table = scope.showTable(TableViewStyle::Plain, source, std::make_shared<RecordingDelegate>());
    auto note = F2TableViewSectionFooter::create({0, 0, 320, 40});
    note->willAddToTableView(*table, 0);
    note->layoutIfNeeded();
    EXPECT_EQ(note->titleLabel()->frame().x(), 10);
    EXPECT_EQ(note->titleLabel()->frame().maxX(), 310);

    // Turned from portrait to landscape and back, a grouped table's note stays in its footer.
    source->footers = {std::string("Turning hints on shows again the hints you have already closed.")};
    auto grouped = scope.showTable(TableViewStyle::Grouped, source, std::make_shared<RecordingDelegate>());
    for (const platform::ui::Size size : {platform::ui::Size{768, 916}, {1024, 660}, {768, 916}, {1024, 660}}) {
        grouped->setFrame({{0, 0}, size});
        grouped->layoutIfNeeded();
        std::shared_ptr<F2TableViewSectionFooter> shown;
        for (const auto& view : grouped->subviews()) {
            if (auto footerView = std::dynamic_pointer_cast<F2TableViewSectionFooter>(view)) shown = footerView;
        }
        ASSERT_TRUE(shown);
        shown->layoutIfNeeded();
        EXPECT_LE(shown->titleLabel()->frame().maxY(), shown->bounds().height()) << size.width;
        EXPECT_EQ(shown->titleLabel()->frame().height(), shown->bounds().height()) << size.width;
    }
}

TEST(SectionViewsTest, SelectAllHeaderFlipsAfterItsCallbackAndLinesUpWithCells) {
    TableScope scope(tables_test::tableOptions(true));
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1});
    auto table = scope.showTable(TableViewStyle::Grouped, source, std::make_shared<RecordingDelegate>());
    auto header = F2TableSectionSelectAllHeader::create({0, 0, 768, 44});
    std::vector<bool> seen;
    header->touchUpInside = [&] { seen.push_back(header->selectAll()); };
    header->button()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);  // the button pressed
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_EQ(header->button()->title(platform::ui::ControlState::Normal), "CLEAR ALL");
    header->button()->setTitle(std::string("kept"));
    header->setSelectAll(false);  // the same value: the button is left alone
    EXPECT_EQ(header->button()->title(platform::ui::ControlState::Normal), "kept");

    table->sectionHeaderBackgroundColor = Color::hex(0x222222, 0.5);
    header->willAddToTableView(*table, 0);
    EXPECT_EQ(header->titleLabel()->backgroundColor(), Color::clear());
    header->layoutIfNeeded();
    EXPECT_EQ(header->titleLabel()->frame().x(), 45 + 10);
    EXPECT_EQ(header->button()->frame().maxX(), 768 - 45);
}
