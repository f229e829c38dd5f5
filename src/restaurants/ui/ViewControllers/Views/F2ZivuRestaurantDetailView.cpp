/*
 * Shows one restaurant as a grouped table and passes the user's taps on to a delegate. The setters
 * store their data and call updateTable(), which rebuilds a display model of section and row tags
 * and reloads the table. The table callbacks translate an index path into those tags through the
 * model, so the model and the data must change together. The map row is a single cell kept for the
 * view's lifetime, and the view is also its map's delegate. Votes go through an action sheet
 * before they reach the delegate.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailView.h"

#include <algorithm>
#include <utility>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/restaurants/Model/F2ZivuGoFactor.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuPinAnnotationView.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewOverviewCell.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuReviewTableViewCell.h"
#include "src/tables/F2Table/F2TableDisplayModel.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewCell.h"

using namespace platform::ui;

namespace {

constexpr double kRowHeight = 40;

// Falls back to the system font of the same size, so measuring and drawing text always have a font
// to work with.
Font subtitleFont() { return UIFontF2Theme::F2kestrolanUnicodeI(14).value_or(Font::systemFont(14)); }

// Strips blanks and tabs at both ends but not line breaks. Text made of nothing else comes back
// empty, and that case must be caught before substr(), as there is no first character to start
// from.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

std::shared_ptr<F2TableViewCell> plainCell(TableView& table, const IndexPath& indexPath, const std::string& identifier,
                                           TableViewCellStyle style) {
    // A cell of another class under the same identifier fails the cast and is replaced by a new
    // one.
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell(identifier));
    if (!cell) {
        cell = F2ZivuRestaurantDetailViewCell::create(style, identifier);
        // A new cell's one-time setup greys its title when the table first attaches it, after
        // this row has given its own colours: attach it now, so that the row's colours hold from
        // its first display, as they do on a reused cell.
        if (auto themed = dynamic_cast<F2TableView*>(&table)) cell->willAddToTableView(*themed, indexPath, 0);
    }
    // Rows of different kinds share identifiers, so whatever one row may have changed on the cell
    // is put back before the next row sets its own. The detail label is not reset here; its
    // settings are up to the caller.
    cell->setAccessoryType(TableViewCellAccessoryType::None);
    cell->setAccessoryView(nullptr);
    cell->setSelectionStyle(TableViewCellSelectionStyle::Blue);
    if (auto label = cell->textLabel()) {
        label->setTextColor(UIColorF2Theme::F2gray2());
        label->setNumberOfLines(1);
    }
    return cell;
}

double textHeight(const std::string& text, double width) {
    // The height limit of 350 bounds the row as well: very long text is measured to no more than
    // that.
    return NSStringF2Sizing::sizeWithFont(text, subtitleFont(), {width, 350}, LineBreakMode::WordWrap, 0).height;
}

}  // namespace

std::shared_ptr<F2ZivuRestaurantDetailView> F2ZivuRestaurantDetailView::create(const Rect& frame) {
    auto view = std::make_shared<F2ZivuRestaurantDetailView>(frame);
    // Runs after make_shared because build() calls shared_from_this(), which has no owner to refer
    // to inside the constructor.
    view->build();
    return view;
}

// Starts with an empty model rather than a null one, since the table callbacks use it without a
// check and may run before there is a restaurant.
F2ZivuRestaurantDetailView::F2ZivuRestaurantDetailView(const Rect& frame)
    : View(frame), m_displayModel(std::make_unique<F2TableDisplayModel>()) {}

F2ZivuRestaurantDetailView::~F2ZivuRestaurantDetailView() {
    // The table and the map are shared objects that can outlive this view if someone else holds
    // them, so they are detached first.
    if (m_mapView) m_mapView->setDelegate({});
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

void F2ZivuRestaurantDetailView::build() {
    auto self = std::static_pointer_cast<F2ZivuRestaurantDetailView>(shared_from_this());
    m_tableView = F2TableView::create(bounds(), TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Weak pointers, because this view owns the table; an owning pointer back would keep both
    // alive for good.
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    addSubview(m_tableView);
    // The map row: a strip of map that takes no touches; the row's tap opens the full map.
    m_mapCell = F2TableViewCell::create(TableViewCellStyle::Default, "");
    m_mapCell->setFrame({0, 0, 320, 60});
    m_mapCell->setSelectionStyle(TableViewCellSelectionStyle::None);
    m_mapCell->textLabel()->setText("Map");
    const auto content = m_mapCell->contentView();
    m_mapView = MapView::create(content->bounds());
    m_mapView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_mapView->setUserInteractionEnabled(false);
    m_mapView->setDelegate(std::weak_ptr<MapViewDelegate>(self));
    content->addSubview(m_mapView);
}

void F2ZivuRestaurantDetailView::moveMap(const std::shared_ptr<F2ZivuRestaurant>& previous) {
    // The old pin goes first, even when no new restaurant follows, so the map ends up with one
    // restaurant pin or none.
    if (previous) m_mapView->removeAnnotation(previous);
    if (!m_restaurant) return;
    m_mapView->addAnnotation(m_restaurant);
    // 150 m north to south, 900 m east to west, the pin a quarter below the middle of the strip.
    auto region = platform::location::regionMakeWithDistance(m_restaurant->coordinate(), 150, 900);
    // Moving the centre north lowers the pin: a quarter of the 150 metres is about 37 metres,
    // leaving room above the coordinate for the pin, which stands upwards from it.
    region.center.latitude += region.span.latitudeDelta / 4;
    m_mapView->setRegion(region, false);
}

std::shared_ptr<AnnotationView> F2ZivuRestaurantDetailView::mapViewViewForAnnotation(
    MapView& map, const std::shared_ptr<platform::location::MapAnnotation>& annotation) {
    return F2ZivuPinAnnotationView::pinForAnnotation(map, annotation, false);
}

void F2ZivuRestaurantDetailView::setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant) {
    if (restaurant == m_restaurant) return;
    // The exchange keeps the former restaurant alive long enough for moveMap() to take its
    // annotation off the map. The review members are not touched here, so they need their own
    // setters when the restaurant changes.
    const auto previous = std::exchange(m_restaurant, std::move(restaurant));
    if (m_mapView) moveMap(previous);
    updateTable();
}

void F2ZivuRestaurantDetailView::setMyReview(std::shared_ptr<F2ZivuReview> review) {
    if (review == m_myReview) return;
    m_myReview = std::move(review);
    updateTable();
}

void F2ZivuRestaurantDetailView::setUserReviews(std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> reviews) {
    // Pointers are compared, not contents. A changed list must come as a new vector, otherwise the
    // table is not rebuilt.
    if (reviews == m_userReviews) return;
    m_userReviews = std::move(reviews);
    updateTable();
}

void F2ZivuRestaurantDetailView::setLyreReviews(std::shared_ptr<const std::vector<std::shared_ptr<F2ZivuReview>>> reviews) {
    if (reviews == m_lyreReviews) return;
    m_lyreReviews = std::move(reviews);
    updateTable();
}

void F2ZivuRestaurantDetailView::updateTable() {
    // Built anew each time, so that rows which no longer apply disappear. Without a restaurant the
    // model stays empty and the table shows nothing.
    m_displayModel = std::make_unique<F2TableDisplayModel>();
    if (const auto* r = m_restaurant.get()) {
        m_displayModel->addSection(Overview);
        m_displayModel->addRow(0, Overview);
        m_displayModel->addSection(Info);
        for (const int row : {Price, Cuisine, Map, Address}) m_displayModel->addRow(row, Info);
        // Hours, e-mail and website get a row only when they have text. Price, cuisine, map,
        // address and phone have theirs regardless.
        if (present(r->openHours)) m_displayModel->addRow(Hours, Info);
        m_displayModel->addSection(Actions);
        m_displayModel->addRow(Phone, Actions);
        if (present(r->email)) m_displayModel->addRow(Email, Actions);
        if (present(r->website)) m_displayModel->addRow(Website, Actions);
        const auto addReviews = [this](Section section, std::int32_t count, const auto& reviews) {
            // The restaurant's own count decides whether the section exists, the delivered list
            // how many rows it has. A count of 12 with 3 reviews delivered gives the header row 0
            // and rows 1 to 3; a count of 12 with no list yet gives the header alone.
            if (count <= 0) return;
            m_displayModel->addSection(section);
            m_displayModel->addRow(0, section);
            const std::size_t n = reviews ? reviews->size() : 0;
            for (std::size_t i = 1; i <= n; ++i) m_displayModel->addRow(static_cast<F2TableDisplayModel::Tag>(i), section);
        };
        addReviews(PeerReviews, r->reviews, m_userReviews);
        addReviews(LyreReviews, r->lyreReviews, m_lyreReviews);
    }
    if (m_tableView) m_tableView->reloadData();
}

// Gives up to two lines, the street and the city line, and leaves out a line that has no text. The
// height calculation and the cell both call it, so the row is measured with the text it shows.
std::string F2ZivuRestaurantDetailView::addressString() const {
    if (!m_restaurant) return {};
    const auto& r = *m_restaurant;
    std::vector<std::string> lines;
    for (const std::string& line : {r.address.value_or(""), r.city.value_or("") + " " + r.state.value_or("") + " " + r.zip.value_or("") +
                                                                 " " + r.country.value_or("")}) {
        // The city line's missing parts leave single blanks between the others.
        std::string squeezed;
        // With city "Paris", country "France" and no state or zip, the joined line holds several
        // blanks in a row and comes out as "Paris France".
        for (char c : trimmed(line)) {
            if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
            squeezed += c;
        }
        if (!squeezed.empty()) lines.push_back(squeezed);
    }
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

void F2ZivuRestaurantDetailView::vote(int vote) {
    // Kept in a member because the choice is made later, in the sheet's callbacks, which read it
    // when a button is tapped.
    m_vote = vote;
    auto sheet = F2ActionSheet::create("Vote");
    std::weak_ptr<F2ZivuRestaurantDetailView> weak = std::static_pointer_cast<F2ZivuRestaurantDetailView>(shared_from_this());
    const auto delegate = m_delegate.lock();
    // Asked once, as the sheet is built. With no delegate the button is left out.
    if (delegate && delegate->offersAddReview()) {
        sheet->addButtonWithTitle("Add a review", [weak] {
            // The view and the delegate are both looked up again at the tap, since either may have
            // gone while the sheet was open; in that case the tap does nothing.
            auto self = weak.lock();
            if (auto d = self ? self->m_delegate.lock() : nullptr) d->detailViewDidTapAddReviewWithVote(*self, self->m_vote);
        });
    }
    sheet->addButtonWithTitle("Submit without a review", [weak] {
        auto self = weak.lock();
        if (auto d = self ? self->m_delegate.lock() : nullptr) d->detailViewDidTapVote(*self, self->m_vote);
    });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromView(std::static_pointer_cast<View>(shared_from_this()));
}

std::size_t F2ZivuRestaurantDetailView::numberOfSections(TableView&) { return m_displayModel->sections(); }

std::size_t F2ZivuRestaurantDetailView::numberOfRows(TableView&, std::size_t section) {
    return m_displayModel->numberOfRowsInSectionAtIndex(static_cast<std::int64_t>(section));
}

std::optional<double> F2ZivuRestaurantDetailView::heightForRow(TableView& table, const IndexPath& indexPath) {
    // An index is turned into a tag because sections can be absent. Without peer reviews, the
    // critics sit at index 3 instead of 4, yet their tag stays LyreReviews.
    const auto section = m_displayModel->sectionAtSectionIndex(static_cast<std::int64_t>(indexPath.section()));
    const auto row = m_displayModel->rowAtIndexPath(indexPath);
    if (!m_restaurant) return kRowHeight;
    if (section == Overview) {
        return std::max(kRowHeight, F2ZivuRestaurantDetailViewOverviewCell::heightOfCellWithName(m_restaurant->name.value_or(""),
                                                                                                 table.bounds().width()));
    }
    // Measured at a fixed width of 260 plus 20 points of padding, never below the standard row:
    // text 34 high gives 54, text 17 high gives 40.
    if (section == Info && row == Hours) return std::max(kRowHeight, textHeight(m_restaurant->openHours.value_or(""), 260) + 20);
    if (section == Info && row == Map) return 60;
    // Measured narrower than the hours, as this row also carries the direction image at its right
    // edge.
    if (section == Info && row == Address) return std::max(kRowHeight, textHeight(addressString(), 161) + 20);
    if ((section == PeerReviews || section == LyreReviews) && row > 0) {
        const auto& reviews = section == PeerReviews ? m_userReviews : m_lyreReviews;
        // Row 0 is the section's header, so row 1 shows the review at index 0. An index beyond the
        // list gives a null review instead of reading past the end.
        const auto index = static_cast<std::size_t>(row - 1);
        const auto* review = reviews && index < reviews->size() ? (*reviews)[index].get() : nullptr;
        // The 3 and the 0 must match what cellForRow() passes to setNumberOfReviewTextLines(), or
        // the height no longer fits the text shown.
        return F2ZivuReviewTableViewCell::cellHeightForTableView(table.bounds().width(), section == PeerReviews ? 3 : 0, review);
    }
    return kRowHeight;
}

std::shared_ptr<TableViewCell> F2ZivuRestaurantDetailView::cellForRow(TableView& table, const IndexPath& indexPath) {
    const auto section = m_displayModel->sectionAtSectionIndex(static_cast<std::int64_t>(indexPath.section()));
    const auto row = m_displayModel->rowAtIndexPath(indexPath);
    // Relies on the restaurant being set. That holds because the model has rows only when
    // updateTable() found one.
    const auto& r = *m_restaurant;
    if (section == Overview) {
        auto cell = std::dynamic_pointer_cast<F2ZivuRestaurantDetailViewOverviewCell>(
            table.dequeueReusableCell(F2ZivuRestaurantDetailViewOverviewCell::kReuseIdentifier));
        if (!cell) cell = F2ZivuRestaurantDetailViewOverviewCell::cell();
        cell->setName(r.name.value_or(""));
        cell->setRating(F2ZivuReviewGoFactorString(r.goFactor()));
        cell->setRatingColor(F2ZivuUI::goFactorColor(r.goFactor()));
        // Clamped before the cast, as a negative count would otherwise turn into a huge unsigned
        // number.
        cell->setReviews(static_cast<std::uint32_t>(std::max(0, r.reviews)));
        cell->setUserVote(m_myReview ? m_myReview->overallGoFactor() : 0);
        std::weak_ptr<F2ZivuRestaurantDetailView> weak = std::static_pointer_cast<F2ZivuRestaurantDetailView>(shared_from_this());
        // The cell belongs to the table and the table to this view, so the actions hold the view
        // weakly to avoid a cycle. The left action votes 1, the other 3.
        cell->setVoteActions([weak] { if (auto s = weak.lock()) s->vote(1); }, [weak] { if (auto s = weak.lock()) s->vote(3); });
        return cell;
    }
    // The same cell is returned after each reload, so the map and its region persist. It is
    // handled before the tables below, whose entries for this row serve only to keep the
    // numbering.
    if (section == Info && row == Map) return m_mapCell;
    if (section == Info) {
        // Indexed by row tag, so this array and titles must follow the order of the tags. Hours
        // and address have identifiers of their own because they make the detail label wrap in
        // another font, and plainCell() would not undo that for a price or cuisine row.
        static const char* const identifiers[] = {"F2ZivuRestaurantInfoCell_ValueStyle", "F2ZivuRestaurantInfoCell_ValueStyle",
                                                  "F2ZivuRestaurantInfoCell_Hours", "", "F2ZivuRestaurantInfoCell_Address"};
        auto cell = plainCell(table, indexPath, identifiers[row], TableViewCellStyle::Value1);
        // Of the rows built here only the address reacts to a tap, so only it shows a selection.
        cell->setSelectionStyle(row == Address ? TableViewCellSelectionStyle::Blue : TableViewCellSelectionStyle::None);
        static const char* const titles[] = {"Price", "Cuisine", "Hours", "Map", "Address"};
        cell->textLabel()->setText(titles[row]);
        auto value = cell->detailTextLabel();
        value->setTextColor(row == Address ? UIColorF2Theme::F2amber() : UIColorF2Theme::F2gray5());
        if (row == Price) value->setText(r.expense.value_or(""));
        if (row == Cuisine) value->setText(r.cuisine.value_or(""));
        if (row == Hours || row == Address) {
            value->setFont(subtitleFont());
            value->setNumberOfLines(0);
            value->setLineBreakMode(LineBreakMode::WordWrap);
            value->setText(row == Hours ? r.openHours.value_or("") : addressString());
        }
        if (row == Address) {
            // Without the bundle the row still appears and still opens the address; it just lacks
            // the image.
            if (const auto bundle = F2ZivuUI::bundle()) {
                auto image = ImageView::create(bundle->imageNamed("zivu_ic_direction.png"), bundle->imageNamed("zivu_ic_direction_black.png"));
                cell->setAccessoryView(image);
            }
        }
        return cell;
    }
    if (section == Actions) {
        auto cell = plainCell(table, indexPath, "F2ZivuRestaurantActionCell", TableViewCellStyle::Value1);
        auto label = cell->textLabel();
        label->setTextColor(UIColorF2Theme::F2white());
        // This font and the colours are set on each pass, because plainCell() has just reset the
        // title colour.
        if (auto font = UIFontF2Theme::F2avenirBlack(14)) label->setFont(*font);
        cell->detailTextLabel()->setTextColor(UIColorF2Theme::F2amber());
        if (row == Phone) {
            label->setText("Phone");
            cell->detailTextLabel()->setText(r.phoneCntry().value_or("") + "-" + r.phoneArea.value_or("") + "-" + r.phoneNumber.value_or(""));
        } else if (row == Email) {
            label->setText("Email");
            cell->detailTextLabel()->setText(r.email.value_or(""));
        } else {
            label->setText("Website");
            cell->detailTextLabel()->setText(r.website.value_or(""));
        }
        return cell;
    }
    // The review sections: a header row, then one row per review delivered.
    if (row == 0) {
        auto cell = plainCell(table, indexPath, "F2ZivuRestaurantReviewCell", TableViewCellStyle::Default);
        auto label = cell->textLabel();
        label->setTextColor(UIColorF2Theme::F2white());
        if (auto font = UIFontF2Theme::F2avenirHeavy(16)) label->setFont(*font);
        label->setText(section == PeerReviews ? "Peer Reviews (" + std::to_string(r.reviews) + ")"
                                              : "Critics (" + std::to_string(r.lyreReviews) + ")");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    const auto& reviews = section == PeerReviews ? m_userReviews : m_lyreReviews;
    // Row numbers run from 1 to the list's size, hence "<=" here together with "row - 1". Should
    // the list be missing or shorter, the cell receives null.
    const auto review = reviews && static_cast<std::size_t>(row) <= reviews->size() ? (*reviews)[static_cast<std::size_t>(row - 1)] : nullptr;
    auto cell = std::dynamic_pointer_cast<F2ZivuReviewTableViewCell>(table.dequeueReusableCell("reviewSummaryCell"));
    if (!cell) cell = F2ZivuReviewTableViewCell::cell("reviewSummaryCell");
    // Peer and critic rows share one reuse identifier, so the line count is set every time; a
    // recycled cell may come from the other section.
    cell->setNumberOfReviewTextLines(section == PeerReviews ? 3 : 0);
    cell->setDataModel(review);
    if (section == PeerReviews) cell->setSelectionStyle(TableViewCellSelectionStyle::Blue);
    return cell;
}

void F2ZivuRestaurantDetailView::didSelect(TableView& table, const IndexPath& indexPath) {
    const auto section = m_displayModel->sectionAtSectionIndex(static_cast<std::int64_t>(indexPath.section()));
    const auto row = m_displayModel->rowAtIndexPath(indexPath);
    // Done before the delegate check, so the highlight fades even when nobody handles the tap.
    table.deselectRow(indexPath, true);
    const auto delegate = m_delegate.lock();
    if (!delegate) return;
    if (section == Info && row == Address) delegate->detailViewDidTapAddress(*this);
    if (section == Info && row == Map) delegate->detailViewDidTapMap(*this);
    if (section == Actions && row == Phone) delegate->detailViewDidTapPhone(*this);
    if (section == Actions && row == Email) delegate->detailViewDidTapEmail(*this);
    if (section == Actions && row == Website) delegate->detailViewDidTapWebsite(*this);
    // The header and each single peer review lead to the same place, unlike the critics below,
    // where the header and the reviews have separate callbacks.
    if (section == PeerReviews) delegate->detailViewDidTapReviews(*this);
    if (section == LyreReviews && row == 0) delegate->detailViewDidTapLyreReviews(*this);
    if (section == LyreReviews && row > 0 && m_lyreReviews && static_cast<std::size_t>(row) <= m_lyreReviews->size()) {
        const auto& review = (*m_lyreReviews)[static_cast<std::size_t>(row - 1)];
        // A critic's review opens by its story ID, so one without an ID ignores the tap.
        if (review && present(review->storyID)) delegate->detailViewDidTapLyreReviewsWithStoryID(*this, *review->storyID);
    }
}
