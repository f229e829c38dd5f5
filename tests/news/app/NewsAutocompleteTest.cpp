/*
 * Types terms into the news autocomplete controller and reads back the table it would show, as one
 * string per section. A term goes to the controller, whose model asks the service of the inherited
 * scenario; once the answer is in, the helpers call the same data-source methods a table view
 * would and then select rows by index. Chosen rows come back through a recording delegate. The
 * tests cover the top-level list, a term without matches and the drill-down list of a single
 * group.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/news/ui/NewsSearch/F2NewsAutocompleteController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "tests/home/autocomplete/AutoCompleteTestSupport.h"

namespace {

struct RecordingChoice : F2NewsAutocompleteControllerDelegate {
    void autocompleteControllerDidSelectRow(F2NewsAutocompleteController&, const std::shared_ptr<F2AutoCompleteRow>& row,
                                            bool drillDown) override {
        // A later choice overwrites the earlier one, so a test reads both fields right after each
        // choose().
        chosen = row;
        wasDrillDown = drillDown;
    }
    std::shared_ptr<F2AutoCompleteRow> chosen;
    bool wasDrillDown = false;
};

// Stands between the model and the controller to count the model's answers.
struct CountingModelDelegate : F2AutoCompleteModelDelegate {
    explicit CountingModelDelegate(std::shared_ptr<F2NewsAutocompleteController> controller) : controller(std::move(controller)) {}
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override {
        ++answers;
        // The controller has lost its place as the model's delegate to this object, so the answer
        // must be passed on for its table to follow.
        controller->autoCompleteModelResponseReady(model);
    }
    std::shared_ptr<F2NewsAutocompleteController> controller;
    int answers = 0;
};

class NewsAutocompleteTest : public autocomplete_test::AutoCompleteScenario {
protected:
    // The controller's answer for the term: each section as "HEADING: text (detail) | ...".
    std::vector<std::string> suggest(F2NewsAutocompleteController& controller, const std::string& term) {
        // The request count is taken first, so that a ready answer to an earlier term can't end
        // the wait. It also means that a term the model answers from its cache, without a request,
        // would time out here.
        const auto before = sent();
        controller.setSearchTerm(term);
        EXPECT_TRUE(autocomplete_test::waitFor(
            [&] { return sent() > before && controller.model()->responseIsReady() && !controller.sections().empty(); }));
        return table(controller);
    }
    std::vector<std::string> table(F2NewsAutocompleteController& controller) {
        std::vector<std::string> lines;
        for (std::size_t s = 0; s < controller.numberOfSections(*table_); ++s) {
            std::string line = controller.titleForHeader(*table_, s).value_or("") + ":";
            for (std::size_t r = 0; r < controller.numberOfRows(*table_, s); ++r) {
                auto cell = controller.cellForRow(*table_, platform::ui::IndexPath::forRow(r, s));
                line += " " + cell->textLabel()->text();
                // See-more rows have no detail label, hence "See More Topics;" next to "OIL (Oil
                // and Gas);".
                if (cell->hasDetailTextLabel()) line += " (" + cell->detailTextLabel()->text() + ")";
                line += ";";
            }
            lines.push_back(line);
        }
        return lines;
    }
    void choose(F2NewsAutocompleteController& controller, std::size_t section, std::size_t row) {
        // forRow() takes the row before the section, the reverse of this helper. Both count from
        // 0: section 2, row 2 is the third row of TOPICS, "See More Topics".
        controller.didSelect(*table_, platform::ui::IndexPath::forRow(row, section));
    }

    std::shared_ptr<F2TableView> table_ = F2TableView::create();
};

TEST_F(NewsAutocompleteTest, TopLevelSectionsWithSeeMoreAndExactMatchRows) {
    auto controller = F2NewsAutocompleteController::create();
    auto choice = std::make_shared<RecordingChoice>();
    controller->setDelegate(choice);
    EXPECT_EQ(controller->model()->searchContext(), "NSE");
    const auto sections = suggest(*controller, "oil");
    EXPECT_EQ(sections, (std::vector<std::string>{
                            "SECURITIES: CL1 Comdty (Crude Oil Front Future); See More Securities;",
                            "KEYWORDS: OIL (Oil); OIL PRICES (Oil prices);",
                            "TOPICS: OIL (Oil and Gas); OILPROD (Oil Production); See More Topics;",
                            "TICKERS: XOM US Equity (Demo Oil Corp); See More Tickers;",
                            "STNI: OILHOT (Hot Oil Stories); See More Stni;",
                            "WIRES: \"oil\" (Exact Match);",
                        }));
    // A see-more row hands over its group's first row as a drill-down.
    choose(*controller, 2, 2);
    ASSERT_TRUE(choice->chosen);
    EXPECT_TRUE(choice->wasDrillDown);
    EXPECT_EQ(choice->chosen->sectionHeading(), "TOPICS");
    // The appended group's row searches the term exactly.
    choose(*controller, 5, 0);
    EXPECT_FALSE(choice->wasDrillDown);
    EXPECT_EQ(choice->chosen->sectionHeading(), "WIRES");
    EXPECT_EQ(choice->chosen->keyword(), "oil");
    // The quotes belong to the cell's text: the row itself carries the bare term.
    EXPECT_EQ(choice->chosen->runLine(), "oil");

    // The same term asks the model nothing (not even for its held rows); reset empties the table.
    auto counting = std::make_shared<CountingModelDelegate>(controller);
    controller->model()->setDelegate(counting);
    controller->setSearchTerm("oil");
    EXPECT_EQ(counting->answers, 0);
    // The trailing space makes a different text, so the model is asked again. The count is 1 with
    // no wait in between, so the cached answer arrives within this call.
    controller->setSearchTerm("oil ");
    EXPECT_EQ(counting->answers, 1) << "other text, though the model's cache answers it";
    controller->reset();
    EXPECT_EQ(controller->numberOfSections(*table_), 0u);
}

TEST_F(NewsAutocompleteTest, NothingFoundStillOffersTopicsAndWires) {
    auto controller = F2NewsAutocompleteController::create();
    // suggest() waits for a table with sections; with no match, the two exact-match rows are what
    // ends that wait.
    EXPECT_EQ(suggest(*controller, "zzqx"),
              (std::vector<std::string>{"TOPICS: \"zzqx\" (Exact Match);", "WIRES: \"zzqx\" (Exact Match);"}));
}

TEST_F(NewsAutocompleteTest, ADrillDownListShowsOneGroupAndItsExactMatchForTopicsAndWires) {
    auto wires = F2NewsAutocompleteController::create("WIRES");
    EXPECT_EQ(wires->autocompleteState(), F2NewsAutocompleteStateDrillDown);
    // The context is the top-level "NSE" with the group's name added.
    EXPECT_EQ(wires->model()->searchContext(), "NSEWIRES");
    EXPECT_EQ(suggest(*wires, "demo"),
              (std::vector<std::string>{"WIRES: RTR (Demo Wire Service); DJN (Demo Dow News); \"demo\" (Exact Match);"}));
    auto tickers = F2NewsAutocompleteController::create("TICKERS");
    EXPECT_EQ(suggest(*tickers, "demo"),
              (std::vector<std::string>{"TICKERS: XOM US Equity (Demo Oil Corp); IBM US Equity (Demo Machines Corp);"}));
    // This turns a heading into the form seen in "See More Topics".
    EXPECT_EQ(F2NewsAutocompleteController::capitalized("TOPICS"), "Topics");
}

}  // namespace
