#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Path.h"

namespace platform::ui {
class Image;
}

// A borderless button that shows only its title or image until pressed, then a translucent grey
// rounded patch behind its content. Buttons of one `guid` can be lit together by a
// "F2LinkButtonDidHighligt" notification (user info "GUID", "highlighted") that another object posts.
class F2LinkButton : public platform::ui::Button {
public:
    static constexpr const char* kHighlightNotification = "F2LinkButtonDidHighligt";

    static std::shared_ptr<F2LinkButton> initWithFrame(const platform::ui::Rect& frame);
    static std::shared_ptr<F2LinkButton> buttonWithTitle(const std::string& title);
    static std::shared_ptr<F2LinkButton> buttonWithImage(const std::shared_ptr<platform::ui::Image>& image);
    explicit F2LinkButton(const platform::ui::Rect& frame);
    ~F2LinkButton() override;

    // The outline of a rectangle with the top corners, the bottom corners, both or neither rounded
    // by the radius (the pressed patch rounds all four).
    static platform::ui::Path newPathForRoundedRect(const platform::ui::Rect& rect, double radius, bool roundTopCorners,
                                                    bool roundBottomCorners);

    void setHighlighted(bool highlighted) override;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> url) { url_ = std::move(url); }
    const std::optional<std::string>& guid() const { return guid_; }
    void setGuid(std::optional<std::string> guid) { guid_ = std::move(guid); }

private:
    void listen();
    void highlightNotification(const platform::Notification& notification);
    std::optional<std::string> url_;
    std::optional<std::string> guid_;
};
