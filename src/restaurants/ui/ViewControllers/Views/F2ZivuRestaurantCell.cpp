/*
 * Fills and places the seven labels of a restaurant row by hand. The setters only store a value
 * and ask for a layout; layoutSubviews() then writes the texts and computes the frames in one
 * pass, so text and position cannot drift apart. The labels are created once in initialize() and
 * live as long as the cell. Within the layout pass order matters, because most labels are placed
 * against one that was measured before them.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantCell.h"

#include "platform/ui/Label.h"
#include "src/restaurants/Model/F2ZivuGoFactor.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Without a font the label keeps its default one, so a font that cannot be loaded changes the look
// but not the content. The clear background lets the cell's own background and selection show
// through.
std::shared_ptr<Label> zivuLabel(const std::optional<Font>& font, const Color& color) {
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setTextColor(color);
    label->setHighlightedTextColor(Color::black());
    label->setBackgroundColor(Color::clear());
    return label;
}

void moveTo(View& view, double x, double y) {
    auto frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2ZivuRestaurantCell> F2ZivuRestaurantCell::cell() {
    return make<F2ZivuRestaurantCell>(TableViewCellStyle::Default, kReuseIdentifier);
}

F2ZivuRestaurantCell::~F2ZivuRestaurantCell() = default;

void F2ZivuRestaurantCell::initialize() {
    F2TableViewCell::initialize();
    const auto small = UIFontF2Theme::F2kestrolanUnicodeI(11);
    m_titleLabel = zivuLabel(UIFontF2Theme::F2avenirBlack(16), Color::white(1));
    m_titleLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    m_addressLabel = zivuLabel(UIFontF2Theme::F2avenirHeavy(11), UIColorF2Theme::F2gray5());
    m_ratingLabel = zivuLabel(UIFontF2Theme::F2avenirBlack(12), UIColorF2Theme::F2amber());
    m_reviewLabel = zivuLabel(small, UIColorF2Theme::F2gray2());
    m_expenseLabel = zivuLabel(small, UIColorF2Theme::F2amber());
    m_cuisineLabel = zivuLabel(small, UIColorF2Theme::F2gray2());
    m_distanceLabel = zivuLabel(small, UIColorF2Theme::F2gray2());
    for (const auto& label : {m_titleLabel, m_addressLabel, m_ratingLabel, m_reviewLabel, m_expenseLabel, m_cuisineLabel, m_distanceLabel})
        contentView()->addSubview(label);
}

bool F2ZivuRestaurantCell::usesMetric() { return F2ZivuUI::usesMetric(); }

void F2ZivuRestaurantCell::setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant) {
    if (restaurant == m_restaurant) return;
    m_restaurant = std::move(restaurant);
    setNeedsLayout();
}

// Schedules a layout, as the distance text is written there and its width also decides how much
// room the address gets.
void F2ZivuRestaurantCell::setDistance(double metres) {
    m_distance = metres;
    setNeedsLayout();
}

void F2ZivuRestaurantCell::setSelected(bool selected, bool animated) {
    F2TableViewCell::setSelected(selected, animated);
    setDisclosureIndicatorIfRequired();
}

void F2ZivuRestaurantCell::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    setDisclosureIndicatorIfRequired();
}

// Called after the base setters, so that isSelected() and isHighlighted() already give the new
// state. With the flag off it leaves the accessory alone, and one chosen by the table's owner
// survives.
void F2ZivuRestaurantCell::setDisclosureIndicatorIfRequired() {
    if (!m_disclosureIndicatorWhenSelected) return;
    setAccessoryType(isHighlighted() || isSelected() ? TableViewCellAccessoryType::DisclosureIndicator : TableViewCellAccessoryType::None);
}

void F2ZivuRestaurantCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    for (const auto& label : {m_titleLabel, m_addressLabel, m_ratingLabel, m_reviewLabel, m_expenseLabel, m_cuisineLabel, m_distanceLabel})
        label->setText("");
    // Back to "unknown", so that a list which sets no distance does not show the previous row's.
    m_distance = 0;
}

void F2ZivuRestaurantCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double w = bounds().width();
    const double h = bounds().height();
    // The content view can be narrower than the cell when an accessory is shown. The right-hand
    // labels are placed against this width to stay clear of it.
    const double c = contentView()->bounds().width();
    const auto* r = m_restaurant.get();
    const int goFactor = r ? r->goFactor() : 0;
    m_titleLabel->setText(r ? r->name.value_or("") : "");
    m_addressLabel->setText(r ? r->address.value_or("") : "");
    m_ratingLabel->setText(r ? F2ZivuReviewGoFactorString(goFactor) : "");
    m_ratingLabel->setTextColor(F2ZivuUI::goFactorColor(goFactor));
    const int reviews = r ? r->reviews : 0;
    // Only exactly one takes the singular: "0 Reviews", "1 Review", "2 Reviews".
    m_reviewLabel->setText(r ? std::to_string(reviews) + (reviews == 1 ? " Review" : " Reviews") : "");
    m_cuisineLabel->setText(r ? r->cuisine.value_or("") : "");
    m_expenseLabel->setText(r ? r->expense.value_or("") : "");
    m_distanceLabel->setText(m_distance > 0 ? F2ZivuUI::distanceText(m_distance, usesMetric()) : "");

    // The width has to be set before heightToFit(), which works out the height for it. The address
    // then starts one point below the result.
    m_titleLabel->setFrame({12, 5, w - 20, 0});
    UILabelF2Utils::heightToFit(*m_titleLabel);
    m_addressLabel->setFrame({12, m_titleLabel->frame().maxY() + 1, 100, 0});
    UILabelF2Utils::heightToFit(*m_addressLabel);
    m_ratingLabel->sizeToFit();
    // The rating sets the bottom line for the row. In a cell 60 high a label 15 high goes to y =
    // 60 - 4 - 15 = 41, and its lower edge at 56 is what the reviews and the price align to.
    moveTo(*m_ratingLabel, 12, h - 4 - m_ratingLabel->frame().height());
    const double bottom = m_ratingLabel->frame().maxY();
    m_reviewLabel->sizeToFit();
    moveTo(*m_reviewLabel, m_ratingLabel->frame().maxX() + 7, bottom - m_reviewLabel->frame().height());
    m_expenseLabel->sizeToFit();
    // Placed from right to left: with a content width of 320 and a price 20 wide, the price starts
    // at 288, and a cuisine 40 wide at 288 - 3 - 40 = 245.
    moveTo(*m_expenseLabel, c - 12 - m_expenseLabel->frame().width(), bottom - m_expenseLabel->frame().height());
    m_cuisineLabel->sizeToFit();
    moveTo(*m_cuisineLabel, m_expenseLabel->frame().x() - 3 - m_cuisineLabel->frame().width(),
           m_expenseLabel->frame().maxY() - m_cuisineLabel->frame().height());
    m_distanceLabel->sizeToFit();
    moveTo(*m_distanceLabel, c - 12 - m_distanceLabel->frame().width(), m_cuisineLabel->frame().y() - 1 - m_distanceLabel->frame().height());
    auto address = m_addressLabel->frame();
    // Comes last because it needs the distance label's final position. If that starts at 258, the
    // address gets 258 - 12 - 10 = 236 in place of the provisional 100.
    address.size.width = m_distanceLabel->frame().x() - address.x() - 10;
    m_addressLabel->setFrame(address);
}
