/*
 * Loads the person row from its layout file and turns plain text, a presence number and a photo
 * into what the row shows. A list asks for a cell through reuseOrCreateContactCell, which takes a
 * pooled one or builds and binds a new one. Binding ends in prepareForReuse, so new and recycled
 * cells start from the same blank state. The text setters write straight into the bound labels and
 * need a bound cell; the style has to be set before setSubSubtitle, which reads it.
 */
#include "src/contacts/ui/F2ContactCellView.h"

#include <stdexcept>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/TableView.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Changes ASCII letters only. The bytes of a UTF-8 accented letter lie outside a to z, so "José"
// becomes "JOSé" and the text stays valid.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Searching backwards from position 0 can match nowhere but at the start, so a long text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void F2ContactCellView::bindLayout(F2ContactCellView& cell, const LayoutFile& layout) {
    auto label = [&](const char* name) {
        // The cast gives null both for an outlet that is absent and for one of another type, so
        // one test covers both and a broken layout fails here, not at the first setter.
        auto view = std::dynamic_pointer_cast<Label>(layout.outlet(name));
        if (!view) throw std::logic_error(std::string("F2ContactCellView: no label ") + name);
        return view;
    };
    auto image = [&](const char* name) {
        auto view = std::dynamic_pointer_cast<ImageView>(layout.outlet(name));
        if (!view) throw std::logic_error(std::string("F2ContactCellView: no image view ") + name);
        return view;
    };
    cell.m_titleLabel = label("titleLabel");
    cell.m_subtitleLabel = label("subtitleLabel");
    cell.m_subSubtitleLabel = label("subSubtitleLabel");
    cell.m_subSubSubtitleLabel = label("subSubSubtitleLabel");
    cell.m_contactImageView = image("contactImageView");
    cell.m_statusDotImageView = image("statusDotImageView");
    auto content = cell.contentView();
    content->setFrame(cell.bounds());
    for (const std::shared_ptr<View>& view : std::initializer_list<std::shared_ptr<View>>{
             cell.m_contactImageView, cell.m_statusDotImageView, cell.m_titleLabel, cell.m_subtitleLabel,
             cell.m_subSubtitleLabel, cell.m_subSubSubtitleLabel})
        content->addSubview(view);
    // The lists that show people are dark; the name is drawn in white.
    cell.setBackgroundColor(Color::black());
    content->setBackgroundColor(Color::black());
    // Must be read before prepareForReuse below, which puts m_defaultImage back into the image
    // view; in the other order the placeholder would be replaced by null.
    cell.m_defaultImage = cell.m_contactImageView->image();
    cell.prepareForReuse();
}

void F2ContactCellView::setUsedInWidget(bool used) {
    if (m_usedInWidget == used) return;
    m_usedInWidget = used;
    setNeedsLayout();
}

void F2ContactCellView::setSelected(bool selected, bool animated) {
    // The base class goes first, because updateContentBackground reads the selected state back
    // from it.
    F2TableViewCell::setSelected(selected, animated);
    updateContentBackground();
}

void F2ContactCellView::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    updateContentBackground();
}

void F2ContactCellView::updateContentBackground() {
    // With selection style None the content stays black even when the row is selected or touched.
    const bool marked = (isSelected() || isHighlighted()) && selectionStyle() != TableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(marked ? Color::clear() : Color::black());
}

void F2ContactCellView::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // Runs after the base layout so that this frame is the one that stays.
    if (m_usedInWidget) contentView()->setFrame(bounds());
}

std::shared_ptr<F2ContactCellView> F2ContactCellView::createContactCell() {
    // A function-local static is initialised once, even with several callers, so the class is
    // registered before the first load and not again for later cells.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2ContactCellView", [](const Rect& frame) {
            auto cell = make<F2ContactCellView>(TableViewCellStyle::Default, kReuseIdentifier);
            cell->setFrame(frame);
            return cell;
        });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load("F2ContactCellView");
    auto cell = std::dynamic_pointer_cast<F2ContactCellView>(layout.rootView());
    if (!cell) throw std::logic_error("F2ContactCellView: the layout's root is not the cell");
    bindLayout(*cell, layout);
    return cell;
}

std::shared_ptr<F2ContactCellView> F2ContactCellView::reuseOrCreateContactCell(TableView& tableView) {
    // An empty pool and a pooled cell of another class both give null here and lead to a new cell.
    if (auto cell = std::dynamic_pointer_cast<F2ContactCellView>(tableView.dequeueReusableCell(kReuseIdentifier)))
        return cell;
    return createContactCell();
}

void F2ContactCellView::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    if (!m_titleLabel) return;  // not bound yet
    m_statusDotImageView->setImage(F2UserPresenceImage::imageForPresenceStatus(0));
    m_statusDotImageView->setHighlightedImage(F2UserPresenceImage::highlightedImageForPresenceStatus(0));
    // Style 1 makes setSubSubtitle draw plain grey text. A list that wants the coloured in/out
    // line has to set style 0 again after each dequeue.
    m_style = 1;
    m_contactImageView->setImage(m_defaultImage);
    m_contactImageView->layer()->setCornerRadius(3);
    m_contactImageView->setClipsToBounds(true);
    // Zero ids keep a late answer for the previous person from being matched to this row.
    nameId = uuid = photoId = peopleId = 0;
    setSearchCell(false);
    for (const auto& label : {m_titleLabel, m_subtitleLabel, m_subSubtitleLabel, m_subSubSubtitleLabel}) label->setText("");
    // setSubSubtitle and setOutCode change these colours, which would otherwise carry over to the
    // next person.
    m_subSubtitleLabel->setTextColor(UIColorF2Theme::F2gray2());
    m_subSubSubtitleLabel->setTextColor(UIColorF2Theme::F2gray2());
}

void F2ContactCellView::setTitle(const std::string& text) { m_titleLabel->setText(upper(text)); }
void F2ContactCellView::setEmailTitle(const std::string& text) { m_titleLabel->setText(lower(text)); }
void F2ContactCellView::setSubtitle(const std::string& text) { m_subtitleLabel->setText(upper(text)); }

void F2ContactCellView::setSubSubtitle(const std::string& text) {
    // Only style 0 looks at the prefix, and it does so before upper-casing: "OUT: noon" becomes a
    // red "OUT: NOON", while "out: noon" matches nothing and is drawn green as it stands.
    if (m_style != 0) {
        m_subSubtitleLabel->setText(text);
        m_subSubtitleLabel->setTextColor(UIColorF2Theme::F2gray2());
    } else if (startsWith(text, "OUT:")) {
        m_subSubtitleLabel->setText(upper(text));
        m_subSubtitleLabel->setTextColor(UIColorF2Theme::F2red());
    } else if (startsWith(text, "IN:")) {
        m_subSubtitleLabel->setText(upper(text));
        m_subSubtitleLabel->setTextColor(UIColorF2Theme::F2green());
    } else if (startsWith(text, "<<")) {
        m_subSubtitleLabel->setText(upper(text));
        m_subSubtitleLabel->setTextColor(Color::rgb(0, 1, 1));
    } else {
        m_subSubtitleLabel->setText(text);
        m_subSubtitleLabel->setTextColor(UIColorF2Theme::F2green());
    }
}

void F2ContactCellView::setOutCode(const std::string& code) {
    const auto reason = F2FonInfo::outCodeText(code);
    // An unknown code leaves the fourth line as it was.
    if (!reason) return;
    m_subSubSubtitleLabel->setText("(" + *reason + ")");
    m_subSubSubtitleLabel->setTextColor(UIColorF2Theme::F2amber());
}

void F2ContactCellView::setStatus(int presence) {
    m_statusDotImageView->setImage(F2UserPresenceImage::imageForPresenceStatus(presence));
}

void F2ContactCellView::setImage(std::shared_ptr<Image> image) { m_contactImageView->setImage(std::move(image)); }

void F2ContactCellView::setSearchCell(bool searchCell) {
    m_searchCell = searchCell;
    const auto big = UIFontF2Theme::F2avenirBlack(15), small = UIFontF2Theme::F2avenirBlack(12);
    // The two sizes swap roles: a search cell has a 15 point name over a 12 point second line,
    // other cells the reverse. If either font is missing both labels keep what they have.
    if (big && small) {
        m_titleLabel->setFont(searchCell ? *big : *small);
        m_subtitleLabel->setFont(searchCell ? *small : *big);
    }
}
