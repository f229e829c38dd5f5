/*
 * Draws a narrow column of headlines and keeps it filled from an injected loader. Appearances,
 * refreshes and transport starts all end in requestHeadlinesCached, which lets one request run at
 * a time and hands the resulting model to setArticleList. That method swaps the model, moves the
 * change observer over to it and reloads the table. The table then calls back for row counts,
 * heights and cells, all read from m_articleList, so the model must be in place before a reload.
 * Selecting a row turns the same model into a plain list and performs a story segue with it.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineSidebarViewController.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2NewsHeadlineListModelToArticleInfoListConverter.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2NewsHeadlineSidebarTableViewCell> F2NewsHeadlineSidebarTableViewCell::create() {
    // The cell is made with the identifier that cellForRow dequeues by; with a different one no
    // recycled cell would ever be found and each row would build a new one.
    return make<F2NewsHeadlineSidebarTableViewCell>(TableViewCellStyle::Default, kReuseIdentifier);
}

// Both labels are made here and the other methods of the cell use them without a null check, so
// this must have run before the cell is filled or laid out. A missing font leaves the label with
// its default one.
void F2NewsHeadlineSidebarTableViewCell::initialize() {
    F2TableViewCell::initialize();
    m_headlineLabel = F2StyledLabel::create({});
    if (auto font = F2NewsUI::sidebarHeadlineFont()) m_headlineLabel->setFont(*font);
    m_headlineLabel->setNumberOfLines(3);
    m_headlineLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    m_headlineLabel->setTextLineSpacing(2);
    m_headlineLabel->setTextColor(UIColorF2Theme::F2gray5());
    m_headlineLabel->setHighlightedTextColor(Color::black());
    m_headlineLabel->setBackgroundColor(Color::clear());
    m_timestampLabel = F2StyledLabel::create({});
    if (auto font = F2NewsUI::sidebarTimestampFont()) m_timestampLabel->setFont(*font);
    m_timestampLabel->setNumberOfLines(1);
    m_timestampLabel->setTextColor(UIColorF2Theme::F2amber());
    m_timestampLabel->setHighlightedTextColor(Color::black());
    m_timestampLabel->setBackgroundColor(Color::clear());
    contentView()->addSubview(m_headlineLabel);
    contentView()->addSubview(m_timestampLabel);
}

// Null info and info without a header are treated alike: unread colour and cleared texts. A header
// without a publication date clears only the timestamp.
void F2NewsHeadlineSidebarTableViewCell::updateWithArticleInfo(const std::shared_ptr<F2NewsArticleListArticleInfo>& info) {
    auto header = info ? info->header() : nullptr;
    // The colour is set on every update, for read and unread alike, because prepareForReuse clears
    // the texts but not the colour; a recycled cell would otherwise keep the grey of a read story.
    m_headlineLabel->setTextColor(header && header->isRead() ? UIColorF2Theme::F2gray3() : UIColorF2Theme::F2gray5());
    m_headlineLabel->setText(header ? header->headline() : std::string());
    auto date = header ? header->publicationDate() : std::nullopt;
    m_timestampLabel->setText(date ? KXTimeAgo::create(*date)->stringValue() : std::string());
    // The timestamp sits below the measured headline, so a new text can move it even when the size
    // of the cell stays the same.
    setNeedsLayout();
}

void F2NewsHeadlineSidebarTableViewCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    m_headlineLabel->setText({});
    m_timestampLabel->setText({});
}

// Stacks the timestamp under the headline, with 10 points of margin at the left, right and top and
// a gap of 5. In a content view 320 wide both labels get 300; a headline measured at 44.6 gets a
// frame 45 high, and the timestamp starts at round(10 + 44.6 + 5) = 60. Rounding keeps the frames
// on whole points.
void F2NewsHeadlineSidebarTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width - 20;
    const Size headline = m_headlineLabel->sizeThatFits({width, 1000});
    m_headlineLabel->setFrame({10, 10, std::round(width), std::round(headline.height)});
    const Size time = m_timestampLabel->sizeThatFits({width, 1000});
    m_timestampLabel->setFrame({10, std::round(10 + headline.height + 5), std::round(width), std::round(time.height)});
}

F2NewsHeadlineSidebarViewController::F2NewsHeadlineSidebarViewController(std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                                                         std::string title,
                                                                         const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_loader(std::move(loader)), m_title(std::move(title)) {}

// The table is shared with the view tree and with callers of tableView(), so it may outlive the
// controller; clearing both links leaves it nothing to call back.
F2NewsHeadlineSidebarViewController::~F2NewsHeadlineSidebarViewController() {
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>());
    }
}

// Without a root view the table is still created, with an empty frame, so the later steps find
// m_tableView set; it is just not added anywhere.
void F2NewsHeadlineSidebarViewController::loadView() {
    F2ViewController::loadView();
    auto root = view();
    m_tableView = F2TableView::create(root ? root->bounds() : Rect{});
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(sharedAs<F2NewsHeadlineSidebarViewController>());
    m_tableView->setDelegate(sharedAs<F2NewsHeadlineSidebarViewController>());
    m_tableView->setBackgroundColor(backgroundColor());
    m_tableView->cellEtchedColor = backgroundColor();
    m_tableView->cellBackgroundColor = backgroundColor();
    m_tableView->setSeparatorColor(Color::white(0.1, 1));
    if (root) {
        root->setBackgroundColor(backgroundColor());
        root->addSubview(m_tableView);
    }
}

void F2NewsHeadlineSidebarViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    requestHeadlinesCached(true);
}

// Reloading first redraws the rows already held, which brings read colours and relative times up
// to date without waiting for the loader. On the first appearance the request from viewDidLoad may
// still be pending, and the second one then returns at once.
void F2NewsHeadlineSidebarViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) m_tableView->reloadData();
    requestHeadlinesCached(true);
}

// The flag is turned round twice on its way: force = true becomes cached = false here, and
// requestHeadlinesCached passes !cached = true to the loader.
void F2NewsHeadlineSidebarViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    requestHeadlinesCached(!force);
}

void F2NewsHeadlineSidebarViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    refresh(false);
}

void F2NewsHeadlineSidebarViewController::requestHeadlinesCached(bool cached) {
    // While a request is pending any further one is dropped, a forced one included, so replies
    // cannot overtake each other. Once the task is no longer pending the next call replaces it.
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!m_loader) return;
    // The callback holds the controller weakly, so a running request does not keep a closed
    // sidebar alive; a late reply finds nothing to lock and is ignored.
    std::weak_ptr<F2NewsHeadlineSidebarViewController> weak = sharedAs<F2NewsHeadlineSidebarViewController>();
    m_refreshTask = m_loader->loadHeadlineListForce(
        !cached,
        [weak](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
            if (auto self = weak.lock()) self->setArticleList(model);
        },
        [](const platform::Error&) { KXLOG_WARN(KXConsoleCategory::NEWS, "%s", kFailureLog); });
}

// Takes a null list too: the observer is dropped and the table reloads to zero rows. It can be
// called before the view is loaded, since the table is checked and reads m_articleList when it
// asks for rows.
void F2NewsHeadlineSidebarViewController::setArticleList(std::shared_ptr<F2NewsHeadlineListModelProtocol> list) {
    m_articleList = std::move(list);
    // The old observer must be let go before the new one is stored, otherwise changes in the
    // replaced model could still reload this table.
    if (m_articleInfoListObserver) m_articleInfoListObserver->removeObserver(this);
    m_articleInfoListObserver.reset();
    if (m_articleList) {
        m_articleInfoListObserver = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(m_articleList);
        m_articleInfoListObserver->addObserver(sharedAs<platform::Object>());
    }
    if (m_tableView) m_tableView->reloadData();
}

// The whole table is reloaded instead of the one row, because a changed headline can alter the
// row's height as well as its text.
void F2NewsHeadlineSidebarViewController::headlineListModelObserverDidChangeArticle(
    F2NewsHeadlineListModelObserver&, const std::shared_ptr<F2NewsArticleListArticleInfo>&, std::size_t, std::size_t) {
    if (m_tableView) m_tableView->reloadData();
}

// The section is checked against the model first, so a list with no sections gives 0 rows even
// though the table itself always shows one section.
std::size_t F2NewsHeadlineSidebarViewController::numberOfRows(TableView&, std::size_t section) {
    return m_articleList && m_articleList->numberOfSections() > section ? m_articleList->numberOfRowsInSection(section) : 0;
}

std::shared_ptr<TableViewCell> F2NewsHeadlineSidebarViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlineSidebarTableViewCell>(
        tableView.dequeueReusableCell(F2NewsHeadlineSidebarTableViewCell::kReuseIdentifier));
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; either way a new one is made.
    if (!cell) cell = F2NewsHeadlineSidebarTableViewCell::create();
    cell->updateWithArticleInfo(m_articleList ? m_articleList->articleInfoAtIndexPath(indexPath.section(), indexPath.row())
                                              : nullptr);
    return cell;
}

// Measures the headline in a throwaway label, as no cell need exist yet when the table asks. The
// added 40 leaves room for the 10 above the headline, the gap of 5 and 25 for the timestamp and
// what lies below it: a headline measured at 45 gives a row of 85. Before there is a view, 10000
// stands in as the height limit.
std::optional<double> F2NewsHeadlineSidebarViewController::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    auto info = m_articleList ? m_articleList->articleInfoAtIndexPath(indexPath.section(), indexPath.row()) : nullptr;
    auto label = Label::create();
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeBBold(12)) label->setFont(*font);
    label->setNumberOfLines(0);
    label->setText(info && info->header() ? info->header()->headline() : std::string());
    const double viewHeight = view() ? view()->bounds().size.height : 10000;
    return label->sizeThatFits({tableView.bounds().size.width, viewHeight}).height + 40;
}

std::shared_ptr<View> F2NewsHeadlineSidebarViewController::viewForHeader(TableView& tableView, std::size_t) {
    const double width = tableView.bounds().size.width;
    auto header = View::create(Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(backgroundColor());
    auto label = Label::create(Rect{10, 0, width, kHeaderHeight});
    if (auto font = UIFontF2Theme::F2avenirBlack(12)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setBackgroundColor(Color::clear());
    label->setText(m_title);
    header->addSubview(label);
    return header;
}

void F2NewsHeadlineSidebarViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    auto info = m_articleList ? m_articleList->articleInfoAtIndexPath(indexPath.section(), indexPath.row()) : nullptr;
    auto segues = F2NewsSegues::shared();
    // A non-null info can only have come from m_articleList, which is why the model is
    // dereferenced below without a check of its own.
    if (info && info->header() && segues) {
        auto list = F2NewsArrayHeadlineList::create(
            F2NewsHeadlineListModelToArticleInfoListConverter::headlinesFromModel(*m_articleList));
        if (auto segue = segues->storySegue(info->header()->link(), list, false))
            F2ViewControllerSegue::performSegue(sharedAs<ViewController>(), segue, true);
    }
    // Runs on every path, so a row whose story cannot be opened does not stay highlighted.
    tableView.deselectRow(indexPath, true);
}
