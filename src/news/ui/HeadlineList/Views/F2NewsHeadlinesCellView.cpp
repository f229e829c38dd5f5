/*
 * The phone headline row is assembled in a fixed order: load the layout file, bind its named views
 * to members, move them into the content view, then style them. The setters for the downloaded
 * flag and the two story flags change the pictures at once. The badge's hidden state is also an
 * input to layout, which gives the badge room only while it shows. Texts come from outside through
 * the label getters, apart from the time stamp, which the row can format itself from a date.
 */
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"

#include <stdexcept>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/foundation/kxlib/KXNewsDate.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlineBadge.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2NewsHeadlinesCellView> F2NewsHeadlinesCellView::loadFromLayout() {
    // A static local is initialised once per process, so the class name is registered before the
    // first load and not again for later rows.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2NewsHeadlinesCellView", [](const Rect& frame) {
            // The cell made here has no labels or image views yet; they stay null until the
            // outlets are bound further down.
            auto cell = make<F2NewsHeadlinesCellView>(TableViewCellStyle::Default, kReuseIdentifier);
            cell->setFrame(frame);
            return cell;
        });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load("F2NewsHeadlinesCellView");
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(layout.rootView());
    if (!cell) throw std::logic_error("F2NewsHeadlinesCellView: the layout's root is not the cell");
    // A missing outlet and one of another type both end as a null cast and throw, so a row that is
    // returned has all of its views.
    auto label = [&](const char* name) {
        auto view = std::dynamic_pointer_cast<Label>(layout.outlet(name));
        if (!view) throw std::logic_error(std::string("F2NewsHeadlinesCellView: no label ") + name);
        return view;
    };
    auto image = [&](const char* name) {
        auto view = std::dynamic_pointer_cast<ImageView>(layout.outlet(name));
        if (!view) throw std::logic_error(std::string("F2NewsHeadlinesCellView: no image view ") + name);
        return view;
    };
    cell->m_headlineLabel = label("headlineLabel");
    cell->m_wireLabel = label("wireLabel");
    cell->m_timeStampLabel = label("timeStampLabel");
    cell->m_timeAgoLabel = label("timeAgoLabel");
    cell->m_downloadedImg = image("downloadedImg");
    cell->m_exclusiveImg = image("kestrolanNewsExclusiveImg");
    // The file's views belong in the content view, where selection and editing expect them.
    auto content = cell->contentView();
    // The content view must have its full size before the styling, which takes the selected
    // background's frame from it.
    content->setFrame(cell->bounds());
    for (const std::shared_ptr<View>& view :
         std::initializer_list<std::shared_ptr<View>>{cell->m_headlineLabel, cell->m_downloadedImg, cell->m_exclusiveImg,
                                                      cell->m_wireLabel, cell->m_timeStampLabel, cell->m_timeAgoLabel})
        content->addSubview(view);
    // Comes last because the styling dereferences the members bound above.
    cell->awakeFromNib();
    return cell;
}

void F2NewsHeadlinesCellView::awakeFromNib() {
    auto selected = View::create(contentView()->bounds());
    selected->setBackgroundColor(UIColorF2Theme::F2blue4());
    setSelectedBackgroundView(selected);
    // Without a theme font, the label keeps the font it already has.
    if (auto font = F2NewsUI::headlineFont()) m_headlineLabel->setFont(*font);
    for (const auto& label : {m_wireLabel, m_timeStampLabel, m_timeAgoLabel})
        if (auto font = F2NewsUI::timestampFont()) label->setFont(*font);
    for (const auto& label : {m_headlineLabel, m_wireLabel, m_timeStampLabel, m_timeAgoLabel}) {
        // Clear label backgrounds let the blue selected background show through behind the text.
        label->setBackgroundColor(Color::clear());
        label->setHighlightedTextColor(Color::black());
    }
    m_exclusiveImg->setHighlightedImage(F2NewsHeadlineBadgeHighlightedImage());
    // Both calls bring the pictures in line with the flags' starting values: the not-downloaded
    // icon, and a hidden badge since both story flags are false.
    setArticleDownloaded(false);
    updateExclusiveImage();
}

void F2NewsHeadlinesCellView::setArticleDownloaded(bool downloaded) {
    m_articleDownloaded = downloaded;
    m_downloadedImg->setImage(Image::named(downloaded ? "10x_downloaded.png" : "10x_notdownloaded.png"));
    m_downloadedImg->setHighlightedImage(
        Image::named(downloaded ? "10x_downloaded_black.png" : "10x_notdownloaded_black.png"));
}

void F2NewsHeadlinesCellView::setIsKestrolanExclusive(bool exclusive) {
    m_isKestrolanExclusive = exclusive;
    updateExclusiveImage();
}

void F2NewsHeadlinesCellView::setIsMarketMover(bool marketMover) {
    m_isMarketMover = marketMover;
    updateExclusiveImage();
}

void F2NewsHeadlinesCellView::updateExclusiveImage() {
    auto image = F2NewsHeadlineBadgeImage(m_isKestrolanExclusive, m_isMarketMover);
    // With no badge to show, the old picture stays in the view but is hidden, so layout must test
    // the hidden state and not the picture.
    if (image) m_exclusiveImg->setImage(image);
    m_exclusiveImg->setHidden(!image);
    // Showing or hiding the badge moves the start of the text line, so the labels have to be
    // placed again.
    setNeedsLayout();
}

std::string F2NewsHeadlinesCellView::timeStampWithDate(platform::Date date) {
    return KXNewsDate::create(date)->stringValue();
}

void F2NewsHeadlinesCellView::setTimeStampWithDate(platform::Date date) { m_timeStampLabel->setText(timeStampWithDate(date)); }

void F2NewsHeadlinesCellView::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    // The story flags, the link and the texts keep the previous row's values here.
    setArticleDownloaded(false);
}

void F2NewsHeadlinesCellView::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const Size space = bounds().size;
    const Rect icon = m_downloadedImg->frame();
    // With an icon at 10 that is 20 wide, the line starts at 40. A shown badge 30 wide moves that
    // to 80, and a wire 50 wide then puts the time stamp at 140.
    double x = icon.origin.x + icon.size.width + 10;
    if (!m_exclusiveImg->isHidden()) x += m_exclusiveImg->frame().size.width + 10;
    // Changes only a label's left edge and width; its vertical position and height stay as they
    // were.
    auto place = [&](Label& label, bool advance) {
        const double width = label.sizeThatFits(space).width;
        Rect frame = label.frame();
        frame.origin.x = x;
        frame.size.width = width;
        label.setFrame(frame);
        if (advance) x += width + 10;
    };
    // A hidden wire is still given a frame but does not advance the line, so the time stamp takes
    // the same left edge.
    place(*m_wireLabel, !m_wireLabel->isHidden());
    place(*m_timeStampLabel, true);
    place(*m_timeAgoLabel, false);
}
