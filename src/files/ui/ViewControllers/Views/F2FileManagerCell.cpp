#include "src/files/ui/ViewControllers/Views/F2FileManagerCell.h"

#include <cstdio>

#include "platform/app/Device.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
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

// The frames of the row's parts at 320 points wide; the content stretches with the row.
constexpr double kIconLeft = 8, kIconTop = 10, kIconWidth = 36, kIconHeight = 46;
constexpr double kTextLeft = 52, kTitleTop = 6, kTitleHeight = 34, kLineTop = 42, kLineHeight = 20;
constexpr double kButtonWidth = 44;

std::string megabytes(const char* format, double sent, double total) {
    char text[96];
    std::snprintf(text, sizeof text, KXCustomLocalizedStringWithTable(format).c_str(), sent / 1048576.0, total / 1048576.0);
    return text;
}

std::shared_ptr<platform::text::DateFormatter> sharedDateFormatter() {
    static const auto formatter = [] {
        auto f = platform::text::DateFormatter::create();
        f->setDateStyle(platform::text::DateFormatter::Style::Short);
        f->setTimeStyle(platform::text::DateFormatter::Style::Short);
        return f;
    }();
    return formatter;
}

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame) {
    auto label = ui::Label::create(frame);
    if (const auto font = UIFontF2Theme::F2avenirMedium(14)) label->setFont(*font);
    label->setBackgroundColor(ui::Color::clear());
    label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    return label;
}

}  // namespace

std::shared_ptr<F2FileManagerCell> F2FileManagerCell::create(const std::string& reuseIdentifier) {
    return make<F2FileManagerCell>(ui::TableViewCellStyle::Default, reuseIdentifier);
}

F2FileManagerCell::~F2FileManagerCell() {
    if (m_fileManager && !m_documentId.empty()) m_fileManager->removeDocumentObserver(nullptr, m_documentId);
}

void F2FileManagerCell::initialize() {
    F2TableViewCell::initialize();
    const double width = 320;
    auto content = contentView();
    m_editCheckedImageView = ui::ImageView::create(ui::Image::named("global_checkbox.png"));
    m_editCheckedImageView->setFrame({{8, 22}, {24, 24}});
    m_editCheckedImageView->setHidden(true);
    content->addSubview(m_editCheckedImageView);

    m_editContentView = ui::View::create(ui::Rect{{0, 0}, {width, kRowHeight}});
    m_editContentView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_editContentView->setBackgroundColor(ui::Color::clear());
    content->addSubview(m_editContentView);

    m_documentIconView = F2FileDocumentIconView::create({{kIconLeft, kIconTop}, {kIconWidth, kIconHeight}});
    m_editContentView->addSubview(m_documentIconView);
    m_downloadIconButton = ui::Button::create(ui::ButtonType::Custom, {{kIconLeft, kIconTop}, {kIconWidth, kIconHeight}});
    m_downloadIconButton->setAccessibilityLabel("Download");
    m_downloadIconButton->setHidden(true);
    m_editContentView->addSubview(m_downloadIconButton);

    const double textWidth = width - kTextLeft - kButtonWidth;
    m_titleLabel = makeLabel({{kTextLeft, kTitleTop}, {textWidth, kTitleHeight}});
    m_articleTitleLabel = makeLabel({{kTextLeft, kTitleTop}, {textWidth, kTitleHeight}});
    m_articleTitleLabel->setHidden(true);
    for (const auto& label : {m_titleLabel, m_articleTitleLabel}) label->setTextColor(ui::Color::whiteColor());
    m_dateLabel = makeLabel({{kTextLeft, kLineTop}, {130, kLineHeight}});
    m_dateLabel->setTextColor(ui::Color::white(0.45));
    m_statusLabel = makeLabel({{kTextLeft + 130, kLineTop}, {textWidth - 130, kLineHeight}});
    m_statusLabel->setTextColor(ui::Color::white(0.45));
    m_statusLabel->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& label : {m_titleLabel, m_articleTitleLabel, m_dateLabel, m_statusLabel}) {
        label->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
        m_editContentView->addSubview(label);
    }
    m_progressView = ui::ProgressView::create(ui::ProgressViewStyle::Default);
    m_progressView->setFrame({{kTextLeft, kLineTop - 4}, {textWidth, 4}});
    m_progressView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_progressView->setHidden(true);
    m_editContentView->addSubview(m_progressView);

    const ui::Rect buttonFrame{{width - kButtonWidth, (kRowHeight - kButtonWidth) / 2}, {kButtonWidth, kButtonWidth}};
    m_cancelButton = ui::Button::create(ui::ButtonType::Custom, buttonFrame);
    m_cancelButton->setAccessibilityLabel("Cancel");
    m_retryButton = ui::Button::create(ui::ButtonType::Custom, buttonFrame);
    m_retryButton->setImage(ui::Image::named("global_toolbar_btn_refresh_normal.png"));
    m_retryButton->setAccessibilityLabel("Retry");
    for (const auto& button : {m_cancelButton, m_retryButton}) {
        button->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);
        button->setHidden(true);
        m_editContentView->addSubview(button);
    }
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

std::shared_ptr<KXAResearchDocumentObserver> F2FileManagerCell::selfObserver() {
    return std::static_pointer_cast<KXAResearchDocumentObserver>(std::static_pointer_cast<F2FileManagerCell>(shared_from_this()));
}

void F2FileManagerCell::setDocument(std::shared_ptr<F2FileDocument> document) {
    if (m_fileManager && !m_documentId.empty()) m_fileManager->removeDocumentObserver(selfObserver(), m_documentId);
    m_document = std::move(document);
    m_documentId = m_document ? m_document->documentId() : std::string();
    m_isDownload = dynamic_cast<F2FileDocumentAdapter*>(m_document.get()) != nullptr;
    m_isUpload = dynamic_cast<F2FileUploadAdapter*>(m_document.get()) != nullptr;
    m_researchDocument = m_fileManager && !m_documentId.empty() ? m_fileManager->findDocumentForID(m_documentId) : nullptr;
    if (m_fileManager && !m_documentId.empty()) m_fileManager->addDocumentObserver(selfObserver(), m_documentId);
    refreshContents();
}

void F2FileManagerCell::researchDownloadUnqueued(const std::string&) {
    setDocument(nullptr);
    m_documentId.clear();
}

void F2FileManagerCell::refreshContents() {
    const auto& document = m_document;
    m_titleLabel->setText(document ? document->displayName() : std::string());
    m_statusLabel->setHidden(false);
    const auto arrival = document ? document->timeOfArrival() : std::nullopt;
    m_dateLabel->setHidden(!arrival);
    if (arrival) m_dateLabel->setText(sharedDateFormatter()->string(*arrival));
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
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
        m_dateLabel->setHidden(true);
        if (m_isDownload) {
            m_progressView->setHidden(true);
            const auto current = m_fileManager ? m_fileManager->currentDownload() : nullptr;
            if (current && document && current->documentId == document->documentId()) {
                if (m_fileManager->sessionActive()) {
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

    m_downloadIconButton->setHidden(true);
    if (document) {
        if (m_isUpload) {
            m_documentIconView->setIconType(2);
        } else if (m_researchDocument && m_researchDocument->complete && m_researchDocument->progress() >= 1) {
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
    m_documentIconView->setFoldBackgroundColour(backgroundColor().value_or(ui::Color::whiteColor()));
    const bool withProgress = m_isUpload || m_isDownload ||
                              (m_document && m_fileManager && m_fileManager->currentDownload() &&
                               m_fileManager->currentDownload()->documentId == m_document->documentId());
    if (withProgress) layoutSubviewsWithProgress();
    else layoutSubviewsDefault();
}

void F2FileManagerCell::layoutSubviewsDefault() {
    m_isNew = false;
    const double width = m_editContentView->bounds().size.width - kTextLeft - kButtonWidth;
    const ui::Rect title{{kTextLeft, kTitleTop}, {width, kTitleHeight}};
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
        m_articleTitleLabel->setFrame({{kTextLeft, kTitleTop}, {width, kTitleHeight / 2}});
        m_articleTitleLabel->setHidden(false);
        m_titleLabel->setFrame({{kTextLeft, kTitleTop + kTitleHeight / 2}, {width, kTitleHeight / 2}});
        m_titleLabel->setHidden(false);
    }
    m_dateLabel->setFrame({{kTextLeft, kLineTop}, {130, kLineHeight}});
    m_statusLabel->setFrame({{kTextLeft + 130, kLineTop}, {width - 130, kLineHeight}});
}

void F2FileManagerCell::layoutSubviewsWithProgress() {
    const double width = m_editContentView->bounds().size.width;
    const double textWidth = width - kTextLeft - kButtonWidth;
    m_titleLabel->setHidden(false);
    if (!m_articleTitleLabel->text().empty() && m_progressView->isHidden()) {
        m_articleTitleLabel->setHidden(false);
        const double h = (kLineTop - kTitleTop) / 2;
        m_articleTitleLabel->setFrame({{kTextLeft, kTitleTop}, {textWidth, h}});
        m_titleLabel->setFrame({{kTextLeft, kTitleTop + h}, {textWidth, h}});
    } else {
        const double bottom = m_progressView->isHidden() ? kLineTop : m_progressView->frame().origin.y;
        m_titleLabel->setFrame({{kTextLeft, kTitleTop}, {textWidth, bottom - kTitleTop}});
    }
    m_dateLabel->setFrame(m_dateLabel->isHidden() ? ui::Rect{{kTextLeft, kLineTop}, {0, 0}} : ui::Rect{{kTextLeft, kLineTop}, {130, kLineHeight}});
    double right = kTextLeft + textWidth;
    if (!m_cancelButton->isHidden()) right = m_cancelButton->frame().origin.x;
    else if (!m_retryButton->isHidden()) right = m_retryButton->frame().origin.x;
    const auto date = m_dateLabel->frame();
    const double left = date.origin.x + date.size.width;
    if (m_statusLabel->isHidden()) m_statusLabel->setFrame({{right, kLineTop}, {0, kLineHeight}});
    else m_statusLabel->setFrame({{left, kLineTop}, {std::max(0.0, right - left - 4), kLineHeight}});
}

void F2FileManagerCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    m_titleLabel->setFrame({{kTextLeft, kTitleTop}, {m_editContentView->bounds().size.width - kTextLeft - kButtonWidth, kTitleHeight}});
}

void F2FileManagerCell::setEditChecked(bool checked) {
    m_isEditChecked = checked;
    m_editCheckedImageView->setImage(ui::Image::named(checked ? "global_checkbox_filled.png" : "global_checkbox.png"));
}

void F2FileManagerCell::setCustomEditing(bool editing, bool) {
    auto frame = m_editContentView->frame();
    if (!m_document || (!m_document->complete() && !m_document->failed())) {
        m_editCheckedImageView->setHidden(true);
        frame.origin = {0, 0};
        m_editContentView->setFrame(frame);
        return;
    }
    if (editing != m_customEditing) {
        m_customEditing = editing;
        setEditChecked(false);
    }
    m_editCheckedImageView->setHidden(!editing);
    frame.origin.x = editing ? 40 : 0;
    m_editContentView->setFrame(frame);
}

void F2FileManagerCell::cancelButtonClicked() {
    if (auto delegate = m_clickDelegate.lock()) delegate->downloadCellButtonPressed(*this);
}

void F2FileManagerCell::retryButtonClicked() {
    if (auto delegate = m_clickDelegate.lock()) delegate->downloadCellButtonPressed(*this);
}

void F2FileManagerCell::downloadIconButtonClicked() {
    if (m_documentIconView->iconType() != 0) return;
    if (auto delegate = m_clickDelegate.lock()) delegate->downloadCellIconPressed(*this);
}
