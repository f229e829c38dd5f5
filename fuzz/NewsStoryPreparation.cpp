// Fuzz target for a story's HTML on its way to the story web view: the template preparation (phone
// and pad), the script test and the stand-in's document and first-screen layout. The preparation
// only ever adds to a page without its markers, the script test answers the same each time, and
// nothing crashes or runs away.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/ui/story/Component/F2NewsStoryHtmlUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto story = F2NewsStory::create();
    story->body.assign(reinterpret_cast<const char*>(data), size);
    auto metadata = F2NewsStoryMetadata::create();
    metadata->isKestrolanNewsExclusive = size % 2 == 1;
    metadata->isMarketMover = size % 3 == 1;
    story->setMetadata(metadata);
    for (bool pad : {false, true}) {
        const auto html = F2NewsStoryHtmlUpdaterComponent::updatedNewsStory(story.get(), pad, 2.0);
        if (!html) std::abort();
        if (!pad && html->size() < size) std::abort();  // the phone's steps only insert
        auto parser = F2NewsStoryParser::create();
        const platform::Data bytes(html->begin(), html->end());
        parser->parseNow(bytes);
        const bool script = parser->hasKestrolanJavascript();
        parser->parseNow(bytes);
        if (parser->hasKestrolanJavascript() != script) std::abort();
        auto document = platform::ui::WebPageDocument::parse(*html);
        platform::ui::WebPageLayout layout(*document, 320, pad ? 1.5 : 1.0, {});
        layout.layOutTo(568);
        if (!(layout.height() > 0)) std::abort();
    }
    return 0;
}
