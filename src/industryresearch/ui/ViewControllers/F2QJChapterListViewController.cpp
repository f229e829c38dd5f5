/*
 * Asks the data service for the chapters of one module and shows the reply as a table with one
 * section per chapter. A request goes out when the view loads and again on a refresh; the answer
 * comes back through didGetChapters or qjQueryFailed. didGetChapters builds a header and a cell
 * per chapter, and the table methods then serve those stored views by section index. Taps on a
 * row, a header or a header's button all end in didTapHeaderForSection, which opens the story the
 * cell names. The chapter, header and cell lists share one index, so they must be refilled
 * together.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJChapterListViewController.h"

#include "platform/app/Device.h"
#include "src/foundation/kxlib/KXSystemLog.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJChapterQuery.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/ui/App/F2QJUI.h"
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace ui = platform::ui;

std::shared_ptr<F2QJChapterListViewController> F2QJChapterListViewController::create(std::shared_ptr<F2QJLayoutElement> module,
                                                                                     std::shared_ptr<F2QJIndustry> industry,
                                                                                     std::shared_ptr<F2QJRegion> region,
                                                                                     const std::shared_ptr<F2UserContext>& userContext) {
    // The service takes this screen as its delegate, which needs a shared_ptr to it, so the
    // service is made after make_shared and not in the constructor. requestChapters uses the
    // service unchecked, so a screen built straight from the constructor must not reach it.
    auto screen = std::make_shared<F2QJChapterListViewController>(userContext, std::move(module), std::move(industry), std::move(region));
    screen->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(screen),
                                                              userContext ? userContext->transport() : nullptr);
    screen->m_offlineDataProvider = F2QJUserOfflineDataProvider::initWithUserContext(userContext);
    return screen;
}

F2QJChapterListViewController::F2QJChapterListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<F2QJLayoutElement> module, std::shared_ptr<F2QJIndustry> industry,
                                                             std::shared_ptr<F2QJRegion> region)
    : F2ViewController(userContext), m_module(std::move(module)), m_industry(std::move(industry)), m_region(std::move(region)) {}

// The table may still be held elsewhere when the screen goes, so it is detached from both of its
// roles first. It is null if the view never loaded.
F2QJChapterListViewController::~F2QJChapterListViewController() {
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

// A null module, or one whose chapter id is absent or empty, sends nothing and leaves the chapters
// on show as they are.
void F2QJChapterListViewController::requestChapters(bool force) {
    if (!m_module || !m_module->chapterId() || m_module->chapterId()->empty()) return;
    m_query = F2QJChapterQuery::initWithIndustry(m_industry, m_region, m_module->chapterId(), m_offlineDataProvider);
    m_query->setForce(force);
    m_currentRequest = m_dataService->getChaptersForQuery(m_query);
}

// byUser doubles as the force flag of the query. The refresh is reported complete as soon as the
// request has been sent, without waiting for the reply.
void F2QJChapterListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    requestChapters(byUser);
    refreshCompleted();
}

// Replaces the whole content. A null chapter still gets a header with an empty title and a cell
// without a chapter; skipping it would shift the later entries, and index i would no longer mean
// the same chapter in all three lists.
void F2QJChapterListViewController::didGetChapters(const List<F2QJChapter>& chapters, const Query&) {
    m_chapters = chapters;
    m_headerViews.clear();
    m_cellViews.clear();
    const auto self = sharedAs<F2QJChapterListViewController>();
    for (std::size_t i = 0; i < m_chapters.size(); ++i) {
        const auto& chapter = m_chapters[i];
        auto header = F2SeeMoreTableSectionHeader::headerWithTitle(chapter ? chapter->title() : std::string(),
                                                                   std::static_pointer_cast<F2SeeMoreTableSectionHeaderDelegate>(self),
                                                                   static_cast<std::int32_t>(i));
        header->setShowSeeMoreButton(false);
        m_headerViews.push_back(header);
        auto cell = F2QJChapterCellView::create(userContext(), m_tableView, F2QJUserOfflineDataProvider::initWithUserContext(userContext()));
        cell->setTitle(chapter ? chapter->title() : std::string());
        cell->setDelegate(std::static_pointer_cast<F2QJChapterCellViewDelegate>(self));
        if (chapter) cell->setChapter(chapter);
        m_cellViews.push_back(cell);
    }
    // The reload comes after the lists are full, since it reads counts, cells and heights from
    // them. If a reply comes before viewDidLoad there is no table yet; the one made later reads
    // the same lists.
    if (m_tableView) m_tableView->reloadData();
    m_query.reset();
}

// A failed refresh over existing chapters is silent and keeps them. Without an industry, or with
// one that has no name, the message simply ends after "Industry ".
void F2QJChapterListViewController::qjQueryFailed(const Query&, const platform::Error&) {
    if (m_chapters.empty()) {
        auto alert = F2AlertView::alertViewWithTitle("Loading Error", "Unable to retrieve QJ Chapters for Industry " +
                                                                          (m_industry ? m_industry->name().value_or("") : std::string()));
        alert->addButtonWithTitle("OK", nullptr);
        alert->show();
    }
    m_query.reset();
}

// The reload makes the table ask heightForRow again, which reads the cell's present optimumHeight.
void F2QJChapterListViewController::qjDownloadCompleteForChapterCellView(F2QJChapterCellView&) {
    if (m_tableView) m_tableView->reloadData();
}

// Finds the section by comparing header addresses. A header left from an earlier reply is no
// longer in the list, so its tap is logged and opens nothing.
void F2QJChapterListViewController::didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) {
    for (std::size_t i = 0; i < m_headerViews.size(); ++i) {
        if (m_headerViews[i].get() != &header) continue;
        if (m_tableView) didTapHeaderForSection(*m_tableView, i);
        return;
    }
    KXSystemLog::write(kSectionOutOfRange);
}

// The data source and delegate are set before requestChapters, so that a reply finds a table ready
// to reload. This first request is not forced.
void F2QJChapterListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setIndependantHighlightColorEnabled(platform::Device::current().idiom() == platform::Device::Idiom::Pad);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2QJChapterListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2QJChapterListViewController>()));
    m_tableView->setBackgroundColor(F2QJUI::colorModuleBackground());
    view()->setBackgroundColor(F2QJUI::colorModuleBackground());
    view()->addSubview(m_tableView);
    requestChapters(false);
}

void F2QJChapterListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, true);
    }
}

// A section has one row, so the section alone picks the cell. Handing out the stored cell instead
// of a pooled one keeps its state while the table scrolls. A section past the stored cells gets a
// blank one, and heightForRow answers with the default height for it.
std::shared_ptr<ui::TableViewCell> F2QJChapterListViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.section() < m_cellViews.size()) return m_cellViews[indexPath.section()];
    return F2QJChapterCellView::create(userContext(), m_tableView, m_offlineDataProvider);
}

std::optional<double> F2QJChapterListViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.section() < m_cellViews.size()) return m_cellViews[indexPath.section()]->optimumHeight();
    return F2QJChapterCellView::defaultHeight();
}

std::shared_ptr<ui::View> F2QJChapterListViewController::viewForHeader(ui::TableView&, std::size_t section) {
    return section < m_headerViews.size() ? m_headerViews[section] : nullptr;
}

std::optional<double> F2QJChapterListViewController::heightForHeader(ui::TableView&, std::size_t section) {
    return section < m_headerViews.size() ? m_headerViews[section]->frame().height() : 0.0;
}

// A row tap takes the same path as a header tap, and the row is deselected whether or not a story
// opened.
void F2QJChapterListViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (m_tableView) didTapHeaderForSection(*m_tableView, indexPath.section());
    tableView.deselectRow(indexPath, false);
}

// The id is asked of the cell, not of the chapter, because which story is on show is the cell's
// state. A section out of range, or a cell whose id is absent or empty, opens nothing.
void F2QJChapterListViewController::didTapHeaderForSection(F2TableView&, std::size_t section) {
    if (section >= m_cellViews.size()) return;
    const auto suid = m_cellViews[section]->currentSUID();
    if (!suid || suid->empty()) return;
    F2ViewControllerSegue::performSegue(sharedAs<ui::ViewController>(), F2NewsStorySegue::segueWithSuid(*suid), true);
}
