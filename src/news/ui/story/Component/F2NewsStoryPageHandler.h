#pragma once

#include <memory>
#include <string>

#include "platform/ui/WebPageHandler.h"

// The story page's side in the web view stand-in: when the page includes the story script (a
// `script` whose `src` contains "kx_news_story.js") it performs the script's functions on the
// page's document — the same functions kx_news_story.js defines for a page engine — making
// exactly these addresses:
//   makeLink(tag, command)              kestrolan:/<command, percent-escaped>
//   makeWebLink(tag, address)           the address (http and https only)
//   makeInlineImageLink(tag, id)        kestrolan-news-inline://image/<id>
//   makeInlineVideoLink(tag, id)        kestrolan-news-inline://video/<id>
//   makeInlineDocumentLink(tag, id)     kestrolan-news-inline://document/<id>
//   setImageData(tag, base64, caption)  the picture and its caption inside the placeholder
//   makeImageLink(tag, id)              kestrolan-news-media://image/<id> around that picture
//   setMultimediaVideoData(tag, thumbnail, video, headline, play image, scale)
//                                       the thumbnail and play button, linked to the video address
//   setFontSize(factor, isPad)          the page's zoom
// Without the script, or for a statement WebScriptCall does not take (logged as a warning), or
// a call with the wrong arguments, nothing happens. Answers are always "".
class F2NewsStoryPageHandler : public platform::ui::WebPageHandler {
public:
    static std::shared_ptr<F2NewsStoryPageHandler> create();

    std::string evaluate(platform::ui::WebView& webView, const std::string& script) override;
    void pageLoaded(platform::ui::WebView& webView, const std::string& html, const std::optional<platform::Url>& url) override;

    bool pageHasStoryScript() const { return storyScript_; }

private:
    bool storyScript_ = false;
};
