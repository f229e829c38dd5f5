/*
 * Builds document rows from a layout resource and keeps them in step with a transfer. create loads
 * the layout and takes its outlets, which must happen before anything else because the other
 * methods use those views without null checks. setDocument picks the transfer flags, swaps the
 * observer registration in the file manager and calls refreshContents, which sets texts, hidden
 * flags and the icon and then asks for layout. Layout reads those texts and hidden flags back to
 * choose the frames, so they have to be settled first. The remembered title width and the
 * identifier being loaded are static state shared between cells.
 */
#include "src/files/ui/ViewControllers/Views/F2FileManagerCell.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewAnimation.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/files/F2FileDocumentAdapter.h"
#include "src/files/F2FileManager.h"
#include "src/files/F2FileUploadAdapter.h"
#include "src/files/ui/ViewControllers/Views/F2FileDocumentIconView.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerClickDelegate.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

// What a row laid out without buttons leaves of its width beside its titles.
constexpr double kDefaultTitleMargin = 55;

// Both byte counts are divided by 1048576 (1024 * 1024), so 1572864 of 5242880 prints as 1.5 MB of
// 5.0 MB. The format doubles as the localisation key and snprintf reads the translated text, so a
// translation must keep two floating-point conversions, the sent amount first. Text beyond 95
// characters is cut.
std::string megabytes(const char* format, double sent, double total) {
    char text[96];
    std::snprintf(text, sizeof text, KXCustomLocalizedStringWithTable(format).c_str(), sent / 1048576.0, total / 1048576.0);
    return text;
}

// Built on first use and then shared by the rows, so refreshing a date doesn't create a formatter
// each time.
std::shared_ptr<platform::text::DateFormatter> sharedDateFormatter() {
    static const auto formatter = [] {
        auto f = platform::text::DateFormatter::create();
        f->setDateStyle(platform::text::DateFormatter::Style::Short);
        f->setTimeStyle(platform::text::DateFormatter::Style::Short);
        return f;
    }();
    return formatter;
}

// The width of the second title line the last cell laid out by default had; -1 for none. One
// value for all cells, so a row whose width changed fades its titles in.
int& rememberedArticleWidth() {
    static int width = -1;
    return width;
}

std::shared_ptr<platform::ui::Transition> makeFade() {
    auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
    fade->setDuration(0.3);
    fade->setTimingFunction(platform::ui::TimingFunction::named(platform::ui::TimingFunction::Name::EaseInEaseOut));
    return fade;
}

// The reuse identifier of the cell the layout is making now (cells are made on the main thread).
std::string& identifierBeingLoaded() {
    static std::string identifier;
    return identifier;
}

// The cast also gives null for a view of another type, so a layout whose outlet has the wrong
// class throws here, at load, and not later at the first use.
template <class T>
std::shared_ptr<T> outletOf(const ui::LayoutFile& layout, const char* name) {
    auto view = std::dynamic_pointer_cast<T>(layout.outlet(name));
    if (!view) throw std::logic_error(std::string("F2FileManagerCell.layout.json lacks the outlet ") + name);
    return view;
}

}  // namespace

std::shared_ptr<F2FileManagerCell> F2FileManagerCell::create(const std::string& reuseIdentifier) {
    // The static initialiser registers the two view classes once, on the first call. It has to
    // come before the load below, which needs both names to build the row.
    static const bool registered = [] {
        ui::LayoutFile::registerViewClass("F2FileManagerCell", [](const ui::Rect& frame) -> std::shared_ptr<ui::View> {
            // The factory is handed only a frame, so the reuse identifier reaches the constructor
            // through the static string that create fills just before loading.
            auto cell = make<F2FileManagerCell>(ui::TableViewCellStyle::Default, identifierBeingLoaded());
            cell->setFrame(frame);
            return cell;
        });
        ui::LayoutFile::registerViewClass("F2FileDocumentIconView",
                                          [](const ui::Rect& frame) -> std::shared_ptr<ui::View> { return F2FileDocumentIconView::create(frame); });
        return true;
    }();
    (void)registered;
    identifierBeingLoaded() = reuseIdentifier;
    // Making a cell forgets the shared width, so the next row laid out by default records its own
    // width instead of fading.
    rememberedArticleWidth() = -1;
    auto layout = ui::LayoutFile::load("F2FileManagerCell");
    auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(layout.rootView());
    if (!cell) throw std::logic_error("F2FileManagerCell.layout.json: the root is no F2FileManagerCell");
    // takeOutlets calls shared_from_this, so it can run only now that a shared_ptr owns the cell,
    // not in the constructor.
    cell->takeOutlets(layout);
    cell->m_fade = makeFade();
    return cell;
}

// shared_from_this can't be used once destruction has begun, so selfObserver() is no option here
// and null is passed with the id. The call is skipped when the manager is gone or no document id
// is held.
F2FileManagerCell::~F2FileManagerCell() {
    if (const auto manager = m_fileManager.lock(); manager && !m_documentId.empty()) manager->removeDocumentObserver(nullptr, m_documentId);
}

void F2FileManagerCell::takeOutlets(const ui::LayoutFile& layout) {
    m_editCheckedImageView = outletOf<ui::ImageView>(layout, "editCheckedImageView");
    m_editContentView = outletOf<ui::View>(layout, "editContentView");
    m_documentIconView = outletOf<F2FileDocumentIconView>(layout, "documentIconView");
    m_downloadIconButton = outletOf<ui::Button>(layout, "downloadIconButton");
    m_titleLabel = outletOf<ui::Label>(layout, "titleLabel");
    m_articleTitleLabel = outletOf<ui::Label>(layout, "articleTitleLabel");
    m_dateLabel = outletOf<ui::Label>(layout, "dateLabel");
    m_statusLabel = outletOf<ui::Label>(layout, "statusLabel");
    m_progressView = outletOf<ui::ProgressView>(layout, "progressView");
    m_cancelButton = outletOf<ui::Button>(layout, "cancelButton");
    m_retryButton = outletOf<ui::Button>(layout, "retryButton");
    // The row's parts live in the content view, which the swipes and the edit mode move.
    auto content = contentView();
    // The members filled above share ownership of both views, so they survive being removed from
    // their old parent. The cast gives the two list elements one common type.
    for (const auto& view : {std::static_pointer_cast<ui::View>(m_editCheckedImageView), m_editContentView}) {
        view->removeFromSuperview();
        content->addSubview(view);
    }
    // Later layouts compute from these frames and this width. Starting from the labels' current
    // frames instead would pile each layout on the result of the last one.
    m_initialTitleFrame = m_titleLabel->frame();
    m_initialStatusFrame = m_statusLabel->frame();
    m_initialDateFrame = m_dateLabel->frame();
    m_initialContentWidth = m_editContentView->bounds().size.width;
    for (const auto& label : {m_titleLabel, m_articleTitleLabel, m_dateLabel, m_statusLabel}) {
        if (const auto font = UIFontF2Theme::F2avenirMedium(14)) label->setFont(*font);
        label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    }
    // The cell owns the buttons and the buttons keep their actions, so a strong capture would form
    // a cycle and the cell would never be destroyed.
    const std::weak_ptr<F2FileManagerCell> weak = std::static_pointer_cast<F2FileManagerCell>(shared_from_this());
    m_cancelButton->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->cancelButtonClicked();
    });
    m_retryButton->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->retryButtonClicked();
    });
    m_downloadIconButton->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->downloadIconButtonClicked();
    });
}

// With a layout 320 wide and a title at x 50 that is 220 wide, the right margin is 320 - 270 = 50;
// a row 480 wide then gets 480 - 50 - 50 = 380. A row narrower than both margins gets 0, not a
// negative width.
double F2FileManagerCell::textWidth() const {
    // The title keeps the right margin the layout gives it, whatever the row's width.
    const double margin = m_initialContentWidth - (m_initialTitleFrame.origin.x + m_initialTitleFrame.size.width);
    return std::max(0.0, m_editContentView->bounds().size.width - m_initialTitleFrame.origin.x - margin);
}

// Two casts are needed: down to the cell first, then up to its observer base, because the type
// shared_from_this returns isn't related to that base. The result shares ownership with the cell.
std::shared_ptr<KXAResearchDocumentObserver> F2FileManagerCell::selfObserver() {
    return std::static_pointer_cast<KXAResearchDocumentObserver>(std::static_pointer_cast<F2FileManagerCell>(shared_from_this()));
}

// The old registration has to be dropped while m_documentId still holds the old id. Set the file
// manager before the document: without one the row still shows its texts but gets no research
// document and no registration. Null is accepted and empties the id.
void F2FileManagerCell::setDocument(std::shared_ptr<F2FileDocument> document) {
    const auto manager = m_fileManager.lock();
    if (manager && !m_documentId.empty()) manager->removeDocumentObserver(selfObserver(), m_documentId);
    m_document = std::move(document);
    m_documentId = m_document ? m_document->documentId() : std::string();
    // The flags follow the document's dynamic type, overwriting values given earlier through
    // setIsDownload or setIsUpload. A document that is neither adapter clears both.
    m_isDownload = dynamic_cast<F2FileDocumentAdapter*>(m_document.get()) != nullptr;
    m_isUpload = dynamic_cast<F2FileUploadAdapter*>(m_document.get()) != nullptr;
    // Looked up once per document. refreshContents reads this pointer and doesn't search again, so
    // the icon follows changes made in the object itself.
    m_researchDocument = manager && !m_documentId.empty() ? manager->findDocumentForID(m_documentId) : nullptr;
    if (manager && !m_documentId.empty()) manager->addDocumentObserver(selfObserver(), m_documentId);
    refreshContents();
}

// The id passed in is ignored: the cell gives up whatever document it holds. setDocument(nullptr)
// unregisters under the stored id before it blanks the title.
void F2FileManagerCell::researchDownloadUnqueued(const std::string&) {
    setDocument(nullptr);
    m_documentId.clear();
}

// Sets the values common to all states, then overrides them by state. Complete is tested before
// failed, and whatever is neither counts as still in transfer. The observer callbacks run this on
// each event, and the closing setNeedsLayout makes the frames follow the new texts and hidden
// flags.
void F2FileManagerCell::refreshContents() {
    const auto& document = m_document;
    m_titleLabel->setText(document ? document->displayName() : std::string());
    // Undoes the hiding done for a failed document, whose branch below is the only one that hides
    // this label.
    m_statusLabel->setHidden(false);
    const auto arrival = document ? document->timeOfArrival() : std::nullopt;
    m_dateLabel->setHidden(!arrival);
    if (arrival) m_dateLabel->setText(sharedDateFormatter()->string(*arrival));
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Hidden for now: layout shows this line again when its text isn't empty and, in the progress
    // layout, no progress bar is visible.
    m_articleTitleLabel->setHidden(true);
    m_articleTitleLabel->setText(document && document->answersSubTitle() ? document->subTitle().value_or("") : std::string());

    if (document && document->complete()) {
        setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
        m_cancelButton->setHidden(true);
        m_retryButton->setHidden(true);
        m_progressView->setHidden(true);
        std::string status = F2FileManager::formattedSize(document->localFileSize());
        const auto type = document->displayType();
        if (platform::Device::current().idiom() == platform::Device::Idiom::Pad && type && !type->empty()) status += ", " + *type;
        m_statusLabel->setText(status);
    } else if (document && document->failed()) {
        m_cancelButton->setHidden(true);
        m_retryButton->setHidden(false);
        m_progressView->setHidden(true);
        m_statusLabel->setHidden(true);
    } else {
        m_retryButton->setHidden(true);
        m_cancelButton->setHidden(false);
        m_cancelButton->setImage(ui::Image::named("global_toolbar_btn_reject_normal.png"));
        m_cancelButton->setTitle(std::string());
        // Overrides the date shown above. The progress layout gives a hidden date no width, so the
        // status text can start in the date's place.
        m_dateLabel->setHidden(true);
        if (m_isDownload) {
            m_progressView->setHidden(true);
            const auto manager = m_fileManager.lock();
            const auto current = manager ? manager->currentDownload() : nullptr;
            // Only the manager's current download gets figures; any other one reads as waiting.
            // The current one reads as beginning until the session is active, then as preparing
            // while its total size is still 0.
            if (current && document && current->documentId == document->documentId()) {
                if (manager->sessionActive()) {
                    if (document->totalSize() > 0)
                        m_statusLabel->setText(megabytes("Downloading (%.01f MB of %.01f MB)", static_cast<double>(document->localFileSize()),
                                                         static_cast<double>(document->totalSize())));
                    else
                        m_statusLabel->setText(KXCustomLocalizedStringWithTable("Preparing document for download..."));
                } else {
                    m_statusLabel->setText(KXCustomLocalizedStringWithTable("Beginning download session..."));
                }
            } else {
                m_statusLabel->setText(KXCustomLocalizedStringWithTable("Waiting to download..."));
            }
        } else if (m_isUpload && document) {
            // Both values must be above 0 before the bar and the figures appear; until then the
            // upload reads as waiting.
            if (document->totalSize() > 0 && document->progress() > 0) {
                m_statusLabel->setText(megabytes("Uploading (%.01f MB of %.01f MB)", static_cast<double>(document->localFileSize()),
                                                 static_cast<double>(document->totalSize())));
                m_progressView->setHidden(false);
                m_progressView->setProgress(static_cast<float>(document->progress()));
            } else {
                m_statusLabel->setText(KXCustomLocalizedStringWithTable("Waiting to upload..."));
            }
        }
    }

    // Apart from uploads, the icon is chosen from the research document and not from the row's
    // transfer flags. This runs after the state branches so that a queued download that hasn't
    // failed can show the cancel button even where a branch above has hidden it.
    m_downloadIconButton->setHidden(true);
    if (document) {
        if (m_isUpload) {
            m_documentIconView->setIconType(2);
        } else if (m_researchDocument && m_researchDocument->complete && m_researchDocument->progress() >= 1) {
            // Both tests must hold: a document marked complete whose progress is 0.9 goes on to
            // the queue test instead.
            m_documentIconView->setIconType(2);
        } else if (m_researchDocument && m_researchDocument->queueTime && !m_researchDocument->failed) {
            m_documentIconView->setIconType(1);
            m_documentIconView->setDownloadProgress(static_cast<float>(m_researchDocument->progress()));
            m_cancelButton->setHidden(false);
        } else {
            m_documentIconView->setIconType(0);
            m_downloadIconButton->setHidden(false);
        }
    }
    setNeedsLayout();
}

void F2FileManagerCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // Set on each layout so that the fold matches the row's present background; a row without a
    // colour uses white.
    m_documentIconView->setFoldBackgroundColour(backgroundColor().value_or(ui::Color::whiteColor()));
    const auto manager = m_fileManager.lock();
    const auto current = manager ? manager->currentDownload() : nullptr;
    // A document that is neither adapter also takes the progress layout while it is the manager's
    // current download, so its status text stops short of the cancel button.
    const bool withProgress = m_isUpload || m_isDownload || (m_document && current && current->documentId == m_document->documentId());
    if (withProgress) layoutSubviewsWithProgress();
    else layoutSubviewsDefault();
}

void F2FileManagerCell::layoutSubviewsDefault() {
    // Read before this pass sets new frames, so it is the width left by the previous layout. If
    // 200 is remembered and a row finds 265, both titles fade and 265 is stored, so the next row
    // at 265 doesn't fade. A new row doesn't fade, and it stores its width only when none is
    // remembered.
    const int articleWidth = static_cast<int>(m_articleTitleLabel->frame().size.width);
    int& remembered = rememberedArticleWidth();
    if (remembered == -1) {
        remembered = articleWidth;
    } else if (!m_isNew && articleWidth != remembered) {
        if (m_fade) {
            m_articleTitleLabel->layer()->addAnimation(m_fade, "changeTextTransition");
            m_titleLabel->layer()->addAnimation(m_fade, "changeTextTransition");
        }
        remembered = articleWidth;
    }
    m_isNew = false;
    // No button shows beside a row laid out this way: its titles take the row up to a small margin.
    const double width = std::max(0.0, m_editContentView->bounds().size.width - kDefaultTitleMargin);
    const double left = m_initialTitleFrame.origin.x, top = m_initialTitleFrame.origin.y, height = m_initialTitleFrame.size.height;
    const ui::Rect title{{left, top}, {width, height}};
    // rfind from position 0 is a prefix test: with the name "Outlook" and the article title
    // "Outlook for Banks" only the article title shows, as it already contains the name. Without
    // an article title the name takes the whole area. Otherwise they share it, article title on
    // top: at top 6 and height 40 the name starts at 26.
    const std::string article = m_articleTitleLabel->text();
    const std::string name = m_titleLabel->text();
    if (article.empty()) {
        m_titleLabel->setFrame(title);
        m_titleLabel->setHidden(false);
    } else if (article.rfind(name, 0) == 0) {
        m_articleTitleLabel->setFrame(title);
        m_articleTitleLabel->setHidden(false);
        m_titleLabel->setFrame(title);
        m_titleLabel->setHidden(true);
    } else {
        m_articleTitleLabel->setFrame({{left, top}, {width, height / 2}});
        m_articleTitleLabel->setHidden(false);
        m_titleLabel->setFrame({{left, top + height / 2}, {width, height / 2}});
        m_titleLabel->setHidden(false);
    }
    const auto date = m_initialDateFrame;
    m_dateLabel->setFrame(date);
    // The status fills the room from the date's right edge to the title's right limit. With left
    // 50, textWidth() 220 and a date at x 50 that is 100 wide, it gets 50 + 220 - 50 - 100 = 120.
    m_statusLabel->setFrame({{date.origin.x + date.size.width, m_initialStatusFrame.origin.y},
                             {std::max(0.0, left + textWidth() - date.origin.x - date.size.width), m_initialStatusFrame.size.height}});
}

void F2FileManagerCell::layoutSubviewsWithProgress() {
    const double width = textWidth();
    const double left = m_initialTitleFrame.origin.x, top = m_initialTitleFrame.origin.y;
    const auto date0 = m_initialDateFrame;
    const double lineTop = date0.origin.y;
    m_titleLabel->setHidden(false);
    if (!m_articleTitleLabel->text().empty() && m_progressView->isHidden()) {
        m_articleTitleLabel->setHidden(false);
        // The two lines share the room between the title's top and the date line: from 6 to 40
        // each gets 17.
        const double h = (lineTop - top) / 2;
        m_articleTitleLabel->setFrame({{left, top}, {width, h}});
        m_titleLabel->setFrame({{left, top + h}, {width, h}});
    } else {
        // The retry button stands beside the title in this row's resource (its top is 6 points
        // below the title's), so without the progress bar the title's room ends at the date line.
        const double bottom = m_progressView->isHidden() ? lineTop : m_progressView->frame().origin.y;
        m_titleLabel->setFrame({{left, top}, {width, bottom - top}});
    }
    m_dateLabel->setFrame(m_dateLabel->isHidden() ? ui::Rect{date0.origin, {0, 0}} : date0);
    // The status text ends where a visible button begins, cancel being tested before retry. With
    // neither it runs to the title's right limit.
    double right = left + width;
    if (!m_cancelButton->isHidden()) right = m_cancelButton->frame().origin.x;
    else if (!m_retryButton->isHidden()) right = m_retryButton->frame().origin.x;
    const auto date = m_dateLabel->frame();
    const double after = date.origin.x + date.size.width;
    const double statusTop = m_initialStatusFrame.origin.y, statusHeight = m_initialStatusFrame.size.height;
    if (m_statusLabel->isHidden()) m_statusLabel->setFrame({{right, statusTop}, {0, statusHeight}});
    else m_statusLabel->setFrame({{after, statusTop}, {std::max(0.0, right - after), statusHeight}});
}

// The title's width is computed anew because the row may not be as wide as the layout resource
// made it. The document and its observer registration stay until the next setDocument replaces
// them.
void F2FileManagerCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    m_titleLabel->setFrame({m_initialTitleFrame.origin, {textWidth(), m_initialTitleFrame.size.height}});
    m_statusLabel->setFrame(m_initialStatusFrame);
    m_dateLabel->setFrame(m_initialDateFrame);
}

void F2FileManagerCell::setEditChecked(bool checked) {
    m_isEditChecked = checked;
    m_editCheckedImageView->setImage(ui::Image::named(checked ? "global_checkbox_filled.png" : "global_checkbox.png"));
}

// Only complete or failed documents can be checked. A row in transfer hides its check box and puts
// its content back at the origin whatever `editing` says, and m_customEditing keeps its value.
void F2FileManagerCell::setCustomEditing(bool editing, bool animated) {
    const std::weak_ptr<F2FileManagerCell> weak = std::static_pointer_cast<F2FileManagerCell>(shared_from_this());
    if (!m_document || (!m_document->complete() && !m_document->failed())) {
        animateWithDurationIfRequired(animated, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->m_editCheckedImageView->setHidden(true);
            auto frame = self->m_editContentView->frame();
            frame.origin = {0, 0};
            self->m_editContentView->setFrame(frame);
        });
        return;
    }
    // The check is cleared only when the mode changes, so repeating a call with the same value
    // keeps the user's choice.
    if (editing != m_customEditing) {
        m_customEditing = editing;
        setEditChecked(false);
    }
    // Set outside the animated block so that the box starts transparent and fades in to 1.
    if (editing) m_editCheckedImageView->setAlpha(0);
    animateWithDurationIfRequired(animated, [weak, editing] {
        auto self = weak.lock();
        if (!self) return;
        self->m_editCheckedImageView->setHidden(!editing);
        if (editing) self->m_editCheckedImageView->setAlpha(1);
        auto frame = self->m_editContentView->frame();
        frame.origin.x = editing ? 40 : 0;
        self->m_editContentView->setFrame(frame);
    });
}

void F2FileManagerCell::animateWithDurationIfRequired(bool animated, const std::function<void()>& block) {
    if (!animated) {
        block();
        return;
    }
    ui::View::animate(0.2, 0, ui::ViewAnimationOptions::BeginFromCurrentState | ui::ViewAnimationOptions::CurveLinear, block);
}

void F2FileManagerCell::cancelButtonClicked() {
    if (auto delegate = m_clickDelegate.lock()) delegate->downloadCellButtonPressed(*this);
}

// Makes the same delegate call as cancel with only the cell as argument, so the delegate has to
// tell the two apart by the cell's state.
void F2FileManagerCell::retryButtonClicked() {
    if (auto delegate = m_clickDelegate.lock()) delegate->downloadCellButtonPressed(*this);
}

// Only icon type 0 passes, the one state in which refreshContents shows this button for a
// document; a tap in types 1 and 2 is dropped.
void F2FileManagerCell::downloadIconButtonClicked() {
    if (m_documentIconView->iconType() != 0) return;
    if (auto delegate = m_clickDelegate.lock()) delegate->downloadCellIconPressed(*this);
}
