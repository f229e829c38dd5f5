/*
 * Builds, fills and lays out the head cell of a restaurant. The labels and buttons are made once
 * in initialize, and the setters write straight into them, so initialize must have run first.
 * Setters that change a text ask for a new layout, in which each view is placed from the frame of
 * the one before it. The row height is worked out without a cell, so it has to measure the name
 * just as the layout does. Taps run through two stored callbacks and do not change the selected
 * state themselves.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewOverviewCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Without a font the label keeps its default one.
std::shared_ptr<Label> overviewLabel(const std::optional<Font>& font, const Color& color) {
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setTextColor(color);
    return label;
}

// The label, the row height and the layout all take the name's font from here, fallback included,
// so the measured size fits the text that is drawn.
Font nameFont() { return UIFontF2Theme::F2avenirBlack(18).value_or(Font::boldSystemFont(18)); }

// Moves a view and keeps its size, so the view has to be sized beforehand.
void place(View& view, double x, double y) {
    auto frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2ZivuRestaurantDetailViewOverviewCell> F2ZivuRestaurantDetailViewOverviewCell::cell() {
    return make<F2ZivuRestaurantDetailViewOverviewCell>(TableViewCellStyle::Default, kReuseIdentifier);
}

F2ZivuRestaurantDetailViewOverviewCell::~F2ZivuRestaurantDetailViewOverviewCell() = default;

double F2ZivuRestaurantDetailViewOverviewCell::heightOfCellWithName(const std::string& name, double tableWidth) {
    // The 40 is the margin of 20 on both sides; the width, the 100 limit and the two lines must
    // stay equal to those in layoutSubviews. In a table 320 wide the name gets 280, and a name 50
    // high gives a row of 135.
    const auto size = NSStringF2Sizing::sizeWithFont(name, nameFont(), {tableWidth - 40, 100}, LineBreakMode::TruncateTail, 2);
    return size.height + 85;
}

std::shared_ptr<Button> F2ZivuRestaurantDetailViewOverviewCell::roundedButton() {
    auto button = Button::create(ButtonType::Custom);
    if (const auto bundle = R2Ezo::bundle()) {
        // The outer 15 on each edge keep their shape and only the middle stretches, so the corners
        // stay round at any button width.
        const EdgeInsets caps{15, 15, 15, 15};
        if (auto normal = bundle->imageNamed("global_rounded_button_normal.png")) button->setBackgroundImage(normal->stretchable(caps));
        // The pressed face only under the finger: a cast vote keeps the normal face and shows by
        // its title's colour.
        if (auto pressed = bundle->imageNamed("global_rounded_button_pressed.png")) {
            button->setBackgroundImage(pressed->stretchable(caps), ControlState::Highlighted);
            // Highlighted with Selected is a state of its own, so a button that already shows the
            // vote needs the pressed face registered for it too.
            button->setBackgroundImage(pressed->stretchable(caps), ControlState::Highlighted | ControlState::Selected);
        }
    }
    if (const auto& label = button->titleLabel()) {
        if (auto font = UIFontF2Theme::F2avenirBlack(14)) label->setFont(*font);
    }
    button->setTitleColor(UIColorF2Theme::F2white());
    for (const auto state : {ControlState::Highlighted, ControlState::Selected, ControlState::Highlighted | ControlState::Selected})
        button->setTitleColor(UIColorF2Theme::F2loginMiscButtonText(), state);
    return button;
}

void F2ZivuRestaurantDetailViewOverviewCell::initialize() {
    F2TableViewCell::initialize();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    m_nameLabel = overviewLabel(nameFont(), UIColorF2Theme::F2white());
    m_nameLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    m_nameLabel->setNumberOfLines(2);
    m_ratingLabel = overviewLabel(UIFontF2Theme::F2kestrolanUnicodeI(12), UIColorF2Theme::F2gray2());
    m_ratingLabel->setText("Overall Rating:");
    m_ratingValueLabel = overviewLabel(UIFontF2Theme::F2avenirBlack(13), UIColorF2Theme::F2amber());
    m_reviewsLabel = overviewLabel(UIFontF2Theme::F2avenirHeavy(13), UIColorF2Theme::F2gray5());
    m_goButton = roundedButton();
    m_goButton->setTitle(std::string("GO"));
    m_dontGoButton = roundedButton();
    m_dontGoButton->setTitle(std::string("DON'T GO"));
    // The cell owns the buttons and the buttons own these closures, so a strong pointer here would
    // keep the cell alive for ever. shared_from_this also needs the cell to be held by a
    // shared_ptr before initialize runs.
    std::weak_ptr<F2ZivuRestaurantDetailViewOverviewCell> weak =
        std::static_pointer_cast<F2ZivuRestaurantDetailViewOverviewCell>(shared_from_this());
    m_goButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        // The callback is looked up at the moment of the tap, so it can be set or replaced after
        // the cell is built; while it is empty, a tap does nothing.
        if (auto self = weak.lock(); self && self->m_go) self->m_go();
    });
    m_dontGoButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock(); self && self->m_dontGo) self->m_dontGo();
    });
    // Until the table gives its cell colour (setup), the labels paint what the cell paints.
    for (const auto& label : {m_nameLabel, m_ratingLabel, m_ratingValueLabel, m_reviewsLabel}) label->setBackgroundColor(backgroundColor());
    // The element type is spelled out because labels and buttons have no common type that a bare
    // braced list could deduce.
    for (const auto& view : std::initializer_list<std::shared_ptr<View>>{m_nameLabel, m_ratingLabel, m_ratingValueLabel, m_reviewsLabel,
                                                                         m_goButton, m_dontGoButton})
        contentView()->addSubview(view);
}

void F2ZivuRestaurantDetailViewOverviewCell::setup() {
    F2TableViewCell::setup();
    const auto table = f2TableView();
    // With no table, or a table that sets no cell colour, the labels turn clear.
    const auto background = table && table->cellBackgroundColor ? *table->cellBackgroundColor : Color::clear();
    for (const auto& label : {m_nameLabel, m_ratingLabel, m_ratingValueLabel, m_reviewsLabel}) label->setBackgroundColor(background);
}

void F2ZivuRestaurantDetailViewOverviewCell::setName(const std::string& name) {
    m_nameLabel->setText(name);
    setNeedsLayout();
}

void F2ZivuRestaurantDetailViewOverviewCell::setRating(const std::string& rating) {
    m_ratingValueLabel->setText(rating);
    setNeedsLayout();
}

// A colour leaves the text's size alone, so no new layout is requested.
void F2ZivuRestaurantDetailViewOverviewCell::setRatingColor(const Color& color) { m_ratingValueLabel->setTextColor(color); }

Color F2ZivuRestaurantDetailViewOverviewCell::ratingColor() const { return m_ratingValueLabel->textColor(); }

void F2ZivuRestaurantDetailViewOverviewCell::setReviews(std::uint32_t reviews) {
    // 0 empties the label, 1 gives "1 Review" and 2 gives "2 Reviews".
    m_reviewsLabel->setText(reviews == 0 ? std::string() : std::to_string(reviews) + (reviews == 1 ? " Review" : " Reviews"));
    setNeedsLayout();
}

void F2ZivuRestaurantDetailViewOverviewCell::setUserVote(int vote) {
    // At most one button ends up selected; a value other than 1 or 3, such as 0, clears both.
    m_goButton->setSelected(vote == 1);
    m_dontGoButton->setSelected(vote == 3);
}

void F2ZivuRestaurantDetailViewOverviewCell::setVoteActions(std::function<void()> go, std::function<void()> dontGo) {
    m_go = std::move(go);
    m_dontGo = std::move(dontGo);
}

void F2ZivuRestaurantDetailViewOverviewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double w = bounds().width();
    const std::string name = m_nameLabel->text();
    // An empty name takes no height, so the rating line moves up to 10 from the top.
    const auto size = name.empty() ? Size{0, 0}
                                   : NSStringF2Sizing::sizeWithFont(name, nameFont(), {w - 40, 100}, LineBreakMode::TruncateTail, 2);
    m_nameLabel->setFrame({20, 10, size.width, size.height});
    m_ratingLabel->sizeToFit();
    place(*m_ratingLabel, 20, m_nameLabel->frame().maxY());
    m_ratingValueLabel->sizeToFit();
    // The value's bottom edge sits 2 below that of the rating label, and the review count shares
    // that edge. If the rating label ends at 80, a value 18 high starts at 64 and ends at 82.
    place(*m_ratingValueLabel, m_ratingLabel->frame().maxX() + 5, m_ratingLabel->frame().maxY() + 2 - m_ratingValueLabel->frame().height());
    m_reviewsLabel->sizeToFit();
    place(*m_reviewsLabel, m_ratingValueLabel->frame().maxX() + 10, m_ratingValueLabel->frame().maxY() - m_reviewsLabel->frame().height());
    const double top = m_ratingLabel->frame().maxY() + 15;
    for (const auto& button : {m_goButton, m_dontGoButton}) {
        button->sizeToFit();
        auto frame = button->frame();
        // The height stays as fitted, while the fixed width makes both buttons equal whatever
        // their titles.
        frame.size.width = 120;
        button->setFrame(frame);
    }
    // The buttons stand 8 to either side of the middle. With a width of 320, GO runs from 32 to
    // 152 and DON'T GO from 168 to 288.
    place(*m_goButton, w / 2 - 8 - 120, top);
    place(*m_dontGoButton, w / 2 + 8, top);
}
