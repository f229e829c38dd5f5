/*
 * Fills a table with the message app's banner sources and opens a banner picker for the row
 * tapped. viewDidLoad builds m_widgetGroups once, and the table callbacks index it by row, so row
 * n stands for group n. The picker is given the tapped group's widget list and this screen as its
 * delegate, which makes isWidgetOnScreen and addWidget the answers it can ask for. The first reads
 * the user context's widget appender, while the second writes to the widget configuration that the
 * screen shares and observes.
 */
#include "src/home/ui/Customize/F2HomeSelectBannerViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeAppWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeManageWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeWidgetsGroup.h"
#include "src/home/ui/Search/F2HomeSearchWidgetsViewController.h"
#include "src/home/ui/Widgets/F2RotatingWidget.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;

std::shared_ptr<F2HomeSelectBannerViewController> F2HomeSelectBannerViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    // Registration needs a shared_ptr to the screen, which does not exist until make_shared
    // returns, so it happens here and not in the constructor. A screen constructed directly is not
    // registered by this class.
    auto screen = std::make_shared<F2HomeSelectBannerViewController>(userContext, configuration);
    if (configuration) configuration->addObserver(screen);
    return screen;
}

F2HomeSelectBannerViewController::F2HomeSelectBannerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeCustomizeViewControllerBase(userContext, std::move(configuration)) {
    setTitle(platform::Bundle::main().localizedString("Select Content"));
}

F2HomeSelectBannerViewController::~F2HomeSelectBannerViewController() {
    // Takes the raw pointer because no shared_ptr to this object can be obtained once its
    // destructor runs.
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

void F2HomeSelectBannerViewController::addWidgetsForApp(const std::shared_ptr<F2App>& app,
                                                        std::vector<std::shared_ptr<F2HomeWidgetsGroup>>& groups) {
    if (!app) return;
    const auto lists = app->bannerWidgets();
    // The empty check has to come first, since back() on an empty vector is undefined. Of two
    // lists A and B only B would be used; the call from buildWidgetGroups passes an app with at
    // most one list.
    if (lists.empty() || !lists.back()) return;
    groups.push_back(F2HomeWidgetsGroup::widgetGroupWithName(app->userDescription(), app, lists.back()));
}

void F2HomeSelectBannerViewController::buildWidgetGroups() {
    // Starting from an empty vector keeps a second build from listing the sources twice.
    m_widgetGroups.clear();
    const auto context = userContext();
    const auto messages = context && context->appRegistry() ? context->appRegistry()->appWithName(kF2AppNameMessage) : nullptr;
    if (!messages) return;  // without the message app there is nothing to offer
    const auto lists = messages->bannerWidgets();
    // With one list the row carries the app's description and no prefix, and with none no row is
    // added. Two lists named "A" and "B" give the rows "Message: A" and "Message: B". A null list
    // is skipped, and a list without a name shows the bare prefix.
    if (lists.size() < 2) {
        addWidgetsForApp(messages, m_widgetGroups);
        return;
    }
    for (const auto& list : lists) {
        if (list) m_widgetGroups.push_back(F2HomeWidgetsGroup::widgetGroupWithName("Message: " + list->name().value_or(""), messages, list));
    }
}

// Sizes come from the images, so new artwork moves everything. For a 200x220 portrait and a
// 260x180 landscape image, the first frame is (10, 10, 180, 200), ending at x 190 and y 210. The
// second starts at x 200 with size 240x160, and aligning the bottoms moves its y to 210 - 160 =
// 50. The title view is then 450 wide and 220 high, which leaves 10 to the right of and below the
// second picture.
void F2HomeSelectBannerViewController::makeBannerTitleView() {
    const auto bundle = R2Ezo::bundle();
    const auto portrait = bundle ? bundle->imageNamed("popover_ipad_banner_active") : nullptr;
    const auto landscape = bundle ? bundle->imageNamed("popover_ipad_banner_landscape_active") : nullptr;
    if (!portrait || !landscape) return;  // without both illustrations the list stands alone
    const auto mask = AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin;
    // Each illustration sits in its own rectangle inset by 10; the landscape one shares the
    // portrait one's bottom edge, to its right.
    auto first = platform::ui::ImageView::create(portrait);
    first->setFrame(Rect(10, 10, portrait->size().width - 20, portrait->size().height - 20));
    auto second = platform::ui::ImageView::create(landscape);
    second->setFrame(Rect(first->frame().maxX() + 10, 10, landscape->size().width - 20, landscape->size().height - 20));
    second->setFrame(Rect(second->frame().x(), first->frame().maxY() - second->frame().height(), second->frame().width(),
                          second->frame().height()));
    auto title = platform::ui::View::create(Rect(10, 0, second->frame().maxX() + 10, second->frame().maxY() + 10));
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (const auto& view : {title, std::static_pointer_cast<platform::ui::View>(first), std::static_pointer_cast<platform::ui::View>(second)}) {
        view->setBackgroundColor(UIColorF2Theme::F2gray1());
        view->setAutoresizingMask(mask);
    }
    title->addSubview(first);
    title->addSubview(second);
    setTitleView(title);
}

void F2HomeSelectBannerViewController::viewDidLoad() {
    // The title view already exists when the base class's viewDidLoad runs. It is centred
    // afterwards against the view's bounds, and only horizontally, because its own y is passed
    // back in.
    makeBannerTitleView();
    F2HomeCustomizeViewControllerBase::viewDidLoad();
    if (const auto& title = titleView()) title->setCenter({view()->bounds().midX(), title->center().y});
    // The groups are ready only after the base class has finished, and nothing reloads the table
    // here; the reload in viewDidAppear picks them up.
    buildWidgetGroups();
}

void F2HomeSelectBannerViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (!tableView_) return;
    // Back from a picker: the source tapped is no longer highlighted.
    if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, true);
    tableView_->reloadData();
}

std::size_t F2HomeSelectBannerViewController::numberOfRows(TableView&, std::size_t) { return m_widgetGroups.size(); }

std::shared_ptr<platform::ui::TableViewCell> F2HomeSelectBannerViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default,
                                                    F2HomeManageWidgetsViewController::kCellIdentifier);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::Blue);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    // at() throws std::out_of_range for a row beyond the groups, so the table's row count must
    // match the vector.
    cell->textLabel()->setText(m_widgetGroups.at(indexPath.row())->name);
    return cell;
}

void F2HomeSelectBannerViewController::didSelect(TableView&, const IndexPath& indexPath) {
    // The group holds its app weakly, so the lock can come back null; the general picker is then
    // used, and the widget list is still there because the group shares ownership of it.
    const auto& group = m_widgetGroups.at(indexPath.row());
    // The news app's banner content comes with a news search that makes a banner of any result.
    const auto app = group->app.lock();
    std::shared_ptr<F2HomeAppWidgetsViewController> picker;
    if (app && app->name() == kF2AppNameNews)
        picker = F2HomeNewsWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    else
        picker = F2HomeAppWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    picker->setTitle(group->name + " Widgets");
    picker->setIsBanner(true);
    picker->setAppWidgets(group->appWidgets);
    // shared_from_this requires the screen to be owned by a shared_ptr, as it is when made by
    // initWithUserContext. All the picker's settings are made before the push, so it is complete
    // by the time it is shown. Without a navigation controller the picker is not pushed.
    picker->setDelegate(std::static_pointer_cast<F2HomeSelectBannerViewController>(shared_from_this()));
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

// Without a user context or an appender the answer is false, so a widget then counts as not on
// screen.
bool F2HomeSelectBannerViewController::isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) {
    const auto context = userContext();
    const auto& appender = context ? context->widgetAppender() : nullptr;
    return appender && appender->bannerWidgetControllerIsSetForData(data);
}

bool F2HomeSelectBannerViewController::addWidget(const std::shared_ptr<F2WidgetController>& widget) {
    // The cast also fails for a null widget. False tells the caller that the configuration was
    // left untouched.
    if (!m_widgetConfiguration || !std::dynamic_pointer_cast<F2RotatingWidget>(widget)) return false;
    m_widgetConfiguration->setBannerWidget(widget);
    return true;
}
