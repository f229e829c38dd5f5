#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2EVTSEventResourceView;

// The resource marks of an event cell: a shown transcript mark first, then the press release.
class F2EVTSEventResourcesView : public platform::ui::View {
public:
    static constexpr const char* kPressReleaseImage = "global_btn_pressrelease_list";
    static constexpr const char* kTranscriptImage = "global_btn_pdftranscript_expected";

    static std::shared_ptr<F2EVTSEventResourcesView> create(const platform::ui::Rect& frame = {});
    explicit F2EVTSEventResourcesView(const platform::ui::Rect& frame);

    void setPressReleaseStatus(bool available);
    // Only the transcript-available status (2) shows the mark.
    void setTranscriptStatus(int status);
    bool hasOneOrMoreResources() const;

    const std::shared_ptr<F2EVTSEventResourceView>& pressReleaseResourceView() const { return pressReleaseResourceView_; }
    const std::shared_ptr<F2EVTSEventResourceView>& transcriptResourceView() const { return transcriptResourceView_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<F2EVTSEventResourceView> pressReleaseResourceView_, transcriptResourceView_;
};
