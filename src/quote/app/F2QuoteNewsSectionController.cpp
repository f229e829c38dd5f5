/*
 * Feeds the table under the phone quote from a list of section headers. Each header carries its
 * Section value, so a table position is translated through the header before rows, heights or taps
 * are worked out. Rows come from preview objects, built once in create by the shared makers, which
 * therefore have to be set beforehand. setModel rebuilds the headers and starts the loads, and
 * quoteLineDataLoadCompleted later supplies the company id that management waits for. Each answer
 * ends in reload, which refreshes the table and reports its new height.
 */
#include "src/quote/app/F2QuoteNewsSectionController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/Cells/F2SecurityDetailCell.h"
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

// One store serves all controllers. Being a function-local static, it is constructed at first use,
// so setSlots does not depend on the initialization order of other globals.
F2QuoteSectionSlots& sectionSlotStore() {
    static F2QuoteSectionSlots slots;
    return slots;
}

const char* sectionTitle(F2QuoteNewsSectionController::Section section) {
    switch (section) {
        case F2QuoteNewsSectionController::News: return "News";
        case F2QuoteNewsSectionController::Events: return "Events";
        case F2QuoteNewsSectionController::Filings: return "Company Filings";
        case F2QuoteNewsSectionController::Management: return "Management";
        case F2QuoteNewsSectionController::Sectors: return "Sectors";
        case F2QuoteNewsSectionController::Movers: return "Movers";
        case F2QuoteNewsSectionController::Recommendations: return "Analyst Recommendations";
        case F2QuoteNewsSectionController::Details: return "Security Details";
    }
    return "";
}

}  // namespace

// Replacing the slots does not alter the previews of a controller already created, but marketMap
// is looked up at each tap and so takes effect at once.
void F2QuoteNewsSectionController::setSlots(F2QuoteSectionSlots slots) { sectionSlotStore() = std::move(slots); }
const F2QuoteSectionSlots& F2QuoteNewsSectionController::slots() { return sectionSlotStore(); }

// No sort is needed, because events are picked by growing distance: each future pick is at least
// as late as those chosen before it, each past one at least as early. With now = 100 and dates
// {40, 90, 105, 130}, the picks are 105, 90, 130, and the result is {3, 2, 1}, that is 130, 105,
// 90.
std::vector<std::size_t> F2QuoteNewsSectionController::nearestEvents(const std::vector<platform::Date>& dates, platform::Date now) {
    std::vector<std::size_t> remaining(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) remaining[i] = i;
    std::vector<std::size_t> chosen;
    while (!remaining.empty() && chosen.size() < kPreviewRows) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < remaining.size(); ++k) {
            const double distance = std::fabs(dates[remaining[k]].secondsSince1970 - now.secondsSince1970);
            // The strict comparison keeps the lower index on equal distance, as erase preserves
            // the input order. Two future events with the same date still come out reversed,
            // because the second is inserted in front of the first.
            if (distance < std::fabs(dates[remaining[best]].secondsSince1970 - now.secondsSince1970)) best = k;
        }
        const std::size_t index = remaining[best];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(best));
        if (dates[index].secondsSince1970 > now.secondsSince1970)
            chosen.insert(chosen.begin(), index);
        else
            chosen.push_back(index);
    }
    return chosen;
}

std::shared_ptr<F2QuoteNewsSectionController> F2QuoteNewsSectionController::create(const std::shared_ptr<F2ViewController>& owner,
                                                                                  const std::shared_ptr<F2TableView>& tableView) {
    auto controller = std::make_shared<F2QuoteNewsSectionController>();
    // Kept weakly, so the controller does not hold the screen alive; owner() can return null
    // later, and seeMore checks for that.
    controller->owner_ = owner;
    controller->tableView_ = tableView;
    if (tableView) {
        tableView->setBackgroundColor(UIColorF2Theme::F2gray1());
        tableView->cellBackgroundColor = UIColorF2Theme::F2gray1();
        tableView->setDataSource(controller);
        tableView->setDelegate(controller);
    }
    const auto& s = slots();
    // A slot without a maker gives a null preview, which the rest of the class treats as a section
    // with no rows.
    auto make = [&owner](const F2QuoteSectionSlots::Maker& maker) { return maker ? maker(owner) : nullptr; };
    controller->news_ = make(s.news);
    controller->events_ = make(s.events);
    controller->filings_ = make(s.filings);
    controller->management_ = make(s.management);
    controller->recommendations_ = make(s.recommendations);
    return controller;
}

std::shared_ptr<F2QuoteSectionPreview> F2QuoteNewsSectionController::previewFor(Section section) const {
    switch (section) {
        case News: return news_;
        case Events: return events_;
        case Filings: return filings_;
        case Management: return management_;
        case Recommendations: return recommendations_;
        default: return nullptr;
    }
}

void F2QuoteNewsSectionController::setModel(const std::shared_ptr<QuoteSecurityModel>& model) {
    model_ = model;
    if (!model_) return;
    std::weak_ptr<F2QuoteNewsSectionController> weak = weak_from_this();
    // The controller owns the previews, and a preview may store this callback; a strong capture
    // would then form a cycle that never frees either.
    auto changed = [weak] {
        if (auto self = weak.lock()) self->reload();
    };
    const auto& security = model_->security();
    // Cached because the loads and the row counts must agree on it: a preview left with rows from
    // an earlier equity stays hidden once the model is something else.
    equity_ = security && security->type() == Security::EquityType;
    m_sectionTitleViews.clear();
    // Positions shift with the kind of security, which is why headers carry their Section. For an
    // index, table section 4 is Sectors; otherwise it is Recommendations, whose enum value is 6.
    std::vector<Section> order{News, Events, Filings, Management};
    if (model_->isIndex()) {
        order.push_back(Sectors);
        order.push_back(Movers);
    }
    order.push_back(Recommendations);
    order.push_back(Details);
    for (const Section section : order)
        m_sectionTitleViews.push_back(F2SeeMoreTableSectionHeader::headerWithTitle(sectionTitle(section), weak, section));
    if (news_) news_->load(*model_, companyId_, changed);
    if (equity_) {
        for (const auto& preview : {events_, filings_, recommendations_})
            if (preview) preview->load(*model_, companyId_, changed);
        // With no company id yet, management is not asked here; quoteLineDataLoadCompleted loads
        // it when the id arrives.
        if (management_ && !companyId_.empty()) management_->load(*model_, companyId_, changed);
    }
    // Shows the headers that need no data, and the details row, without waiting for the previews
    // to answer.
    reload();
}

// Has no effect before setModel or for a security that is not an equity; the id is not even stored
// then. An empty id leaves the previous one in place.
void F2QuoteNewsSectionController::quoteLineDataLoadCompleted(const std::string& companyId) {
    if (!model_ || !equity_) return;
    std::weak_ptr<F2QuoteNewsSectionController> weak = weak_from_this();
    auto changed = [weak] {
        if (auto self = weak.lock()) self->reload();
    };
    // The same company again: the management already shown stays.
    if (!companyId.empty() && companyId != companyId_) {
        companyId_ = companyId;
        if (management_) management_->load(*model_, companyId_, changed);
    }
    // Told at each completion, even when the company is unchanged, as this preview may depend on
    // more of the quote line than the id. The base class answers by loading again.
    if (recommendations_) recommendations_->quoteLineDataLoadCompleted(*model_, companyId_, changed);
    reload();
}

void F2QuoteNewsSectionController::reload() {
    if (!tableView_) return;
    tableView_->reloadData();
    // On the phone the table is made as tall as its content. Layout has to be forced after
    // reloadData and before contentSize is read, or the height could be that of the old rows. The
    // handler comes last so that it sees the new height.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone) {
        tableView_->layoutIfNeeded();
        F2Utils::setHeight(&*tableView_, tableView_->contentSize().height);
    }
    if (heightChanged_) heightChanged_();
}

std::vector<F2QuoteNewsSectionController::Section> F2QuoteNewsSectionController::sections() const {
    std::vector<Section> result;
    for (const auto& header : m_sectionTitleViews) result.push_back(static_cast<Section>(header->sectionIndex()));
    return result;
}

// Caps what a preview reports and applies the conditions for its section. With 5 rows available,
// Events gives 3 and Recommendations gives 1, since its content is a single tall row. Sectors and
// Movers give 0: they consist of a header alone.
std::size_t F2QuoteNewsSectionController::rowsInSection(Section section) const {
    const auto preview = previewFor(section);
    const std::size_t rows = preview ? std::min(preview->rowCount(), kPreviewRows) : 0;
    switch (section) {
        case News: return rows;
        case Events:
        case Filings: return equity_ ? rows : 0;
        case Management: return equity_ && !companyId_.empty() ? rows : 0;
        case Recommendations: return equity_ && rows > 0 ? 1 : 0;
        case Details: return 1;
        default: return 0;
    }
}

// Sectors and Movers have no rows, so their header is all there is to tap and must stay visible.
// The preview sections appear once they have something to list.
bool F2QuoteNewsSectionController::isSectionHeaderShown(Section section) const {
    switch (section) {
        case Sectors:
        case Movers:
        case Details: return true;
        default: return rowsInSection(section) > 0;
    }
}

std::size_t F2QuoteNewsSectionController::numberOfSections(platform::ui::TableView&) { return m_sectionTitleViews.size(); }

std::size_t F2QuoteNewsSectionController::numberOfRows(platform::ui::TableView&, std::size_t section) {
    return section < m_sectionTitleViews.size() ? rowsInSection(static_cast<Section>(m_sectionTitleViews[section]->sectionIndex())) : 0;
}

// A hidden section keeps its place with a zero height and is not dropped from the count, so table
// positions stay fixed between calls of setModel while rows come and go.
std::optional<double> F2QuoteNewsSectionController::heightForHeader(platform::ui::TableView&, std::size_t section) {
    if (section >= m_sectionTitleViews.size()) return 0.0;
    const auto index = static_cast<Section>(m_sectionTitleViews[section]->sectionIndex());
    return isSectionHeaderShown(index) ? static_cast<double>(F2SeeMoreTableSectionHeader::height()) : 0.0;
}

std::shared_ptr<platform::ui::View> F2QuoteNewsSectionController::viewForHeader(platform::ui::TableView&, std::size_t section) {
    if (section >= m_sectionTitleViews.size()) return nullptr;
    const auto& header = m_sectionTitleViews[section];
    const auto index = static_cast<Section>(header->sectionIndex());
    // The News header stays (at height 0 while empty); the other optional ones are withheld.
    if (index != News && !isSectionHeaderShown(index)) return nullptr;
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> F2QuoteNewsSectionController::cellForRow(platform::ui::TableView& tableView,
                                                                                      const platform::ui::IndexPath& indexPath) {
    const auto index = static_cast<Section>(m_sectionTitleViews.at(indexPath.section())->sectionIndex());
    if (index == Details) {
        auto cell = F2SecurityDetailCell::create(model_, tableView.bounds().size.width);
        cell->setBackgroundColor(UIColorF2Theme::F2gray1());
        return cell;
    }
    // A missing preview, or one that returns no cell, ends in a blank cell, so the table is never
    // handed null.
    if (auto preview = previewFor(index)) {
        if (auto cell = preview->cellForRow(tableView, indexPath.row())) return cell;
    }
    return platform::ui::TableViewCell::create();
}

std::optional<double> F2QuoteNewsSectionController::heightForRow(platform::ui::TableView& tableView,
                                                                 const platform::ui::IndexPath& indexPath) {
    const auto index = static_cast<Section>(m_sectionTitleViews.at(indexPath.section())->sectionIndex());
    switch (index) {
        case News: return kHeadlineHeight;
        case Events: return events_ ? events_->heightForRow(tableView, indexPath.row()) : 0.0;
        case Filings: return kFilingHeight;
        case Management: return kExecutiveHeight;
        case Recommendations: return kRecommendationsHeight;
        // The details height depends on the table's width, so a throwaway cell is built just to
        // measure it. cellForRow uses the same width; the two must stay in step or the content
        // will not fit its row.
        case Details: return F2SecurityDetailCell::create(model_, tableView.bounds().size.width)->frame().size.height;
        default: return 0.0;
    }
}

void F2QuoteNewsSectionController::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    const auto index = static_cast<Section>(m_sectionTitleViews.at(indexPath.section())->sectionIndex());
    // These rows lead nowhere when tapped, and they return before the deselect call.
    if (index == Details || index == Recommendations) return;
    tableView.deselectRow(indexPath, true);
    if (auto preview = previewFor(index)) preview->selectRow(indexPath.row(), owner());
}

void F2QuoteNewsSectionController::didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) {
    const auto index = header.sectionIndex();
    // The header holds a plain integer, so it is checked against the enum's ends, 0 and 7, before
    // the cast. This relies on the Section values having no gaps.
    if (index < News || index > Details) return;
    seeMore(static_cast<Section>(index));
}

void F2QuoteNewsSectionController::seeMore(Section section) {
    auto screen = owner();
    if (!screen || !model_) return;
    switch (section) {
        case Management:
            // Checked again because seeMore is public and can be called while the Management
            // header is hidden. Past this check, management opens through its preview like the
            // others.
            if (companyId_.empty() || rowsInSection(Management) == 0) return;
            [[fallthrough]];
        case News:
        case Events:
        case Filings:
        case Recommendations:
            if (auto preview = previewFor(section)) preview->seeMore(screen);
            return;
        case Sectors:
            if (slots().marketMap) slots().marketMap(screen, model_);
            return;
        case Movers: {
            auto stack = F2ViewControllerAppStack::appStack(screen);
            if (stack) stack->pushViewController(F2QuoteIMOVViewController::initWithSecurityModel(model_, screen->userContext()), 1, true);
            return;
        }
        case Details: {
            // The ticker string stands in when the model has no security object to give a
            // parsekeyable.
            const std::string parseKey = model_->security() ? model_->security()->parsekeyable() : model_->securityTickerString();
            auto details = F2QuoteDetailsViewController::initWithTitle(
                F2QuoteDetailsViewController::kTitle, {{F2QuoteDetailsViewController::kSecurityParameter, parseKey}}, screen->userContext());
            // A navigation controller around the screen takes precedence; the app stack is used
            // when there is none. With neither, nothing opens.
            if (auto navigation = screen->navigationController())
                navigation->pushViewController(details, true);
            else if (auto stack = F2ViewControllerAppStack::appStack(screen))
                stack->pushViewController(details, 1, true);
            return;
        }
    }
}
