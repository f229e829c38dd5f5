#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}
namespace platform::text {
class DateFormatter;
}

// One filing in the filings list: form type as the title with the source beside it, "UPDATED"
// for a filing with a redline, "Uploaded" and "Period" dates (MM/dd/yy, device zone), the file
// size and the extra-PDF marker. Main thread.
class F2CFDocumentCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2CFListViewCell";
    static constexpr const char* kUpdatedText = "UPDATED";
    static constexpr const char* kExtraPdfImage = "global_btn_pdftranscript";

    static std::shared_ptr<F2CFDocumentCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;
    ~F2CFDocumentCell() override;

    // "1023B", "1KB", "27KB", "2MB": rounded up, in single precision.
    static std::string fileSizeStringFromSizeInBytes(std::uint64_t bytes);

    // Each setter ignores none.
    void setFormTypeText(const std::optional<std::string>& text);
    void setSourceText(const std::optional<std::string>& text);
    void setUploadDate(const std::optional<platform::Date>& date);
    void setPeriodDate(const std::optional<platform::Date>& date);
    void setFileSizeInBytes(const std::optional<double>& bytes);
    void setHasUpdates(bool hasUpdates);
    void setHasExtraPDF(bool hasExtraPdf);
    bool disabled() const { return disabled_; }
    void setDisabled(bool disabled) { disabled_ = disabled; }

    const std::shared_ptr<platform::ui::Label>& formTypeTextLabel() const { return formTypeTextLabel_; }
    const std::shared_ptr<platform::ui::Label>& sourceTextLabel() const { return sourceTextLabel_; }
    const std::shared_ptr<platform::ui::Label>& uploadedTextLabel() const { return uploadedTextLabel_; }
    const std::shared_ptr<platform::ui::Label>& periodTextLabel() const { return periodTextLabel_; }
    const std::shared_ptr<platform::ui::Label>& fileSizeTextLabel() const { return fileSizeTextLabel_; }
    const std::shared_ptr<platform::ui::Label>& updatedTextLabel() const { return updatedTextLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& extraPDFImageView() const { return extraPDFImageView_; }

    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void initialize() override;
    std::string dateText(platform::Date date) const;

    std::shared_ptr<platform::ui::Label> formTypeTextLabel_, sourceTextLabel_, uploadedTextLabel_, periodTextLabel_,
        fileSizeTextLabel_, updatedTextLabel_;
    std::shared_ptr<platform::ui::ImageView> extraPDFImageView_;
    std::shared_ptr<platform::text::DateFormatter> dateFormatter_;
    bool disabled_ = false;
};

// The widget's taller filing cell: the same labels in one column, the size left-aligned.
class F2CFDocumentWidgetCell : public F2CFDocumentCell {
public:
    static std::shared_ptr<F2CFDocumentWidgetCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2CFDocumentCell::F2CFDocumentCell;
    void layoutSubviews() override;

protected:
    void initialize() override;
};
