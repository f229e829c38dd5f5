#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// A document outline with a folded corner: filled grey when the document is on the device (2),
// filled up to the download's progress while it downloads (1), empty with an orange arrow when it
// is not on the device (0).
class F2FileDocumentIconView : public platform::ui::View {
public:
    static std::shared_ptr<F2FileDocumentIconView> create(const platform::ui::Rect& frame);
    explicit F2FileDocumentIconView(const platform::ui::Rect& frame);

    int iconType() const { return m_iconType; }
    void setIconType(int type);
    float downloadProgress() const { return m_downloadProgress; }
    // Clamped to 0...1.
    void setDownloadProgress(float progress);
    const platform::ui::Color& foldBackgroundColour() const { return m_foldBackgroundColour; }
    void setFoldBackgroundColour(platform::ui::Color colour);

    bool drawsContent() const override { return true; }
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;

private:
    int m_iconType = 2;
    float m_downloadProgress = 0;
    platform::ui::Color m_foldBackgroundColour;
};
