#pragma once

#include <string>

#include "platform/ui/WebPageHandler.h"

// The ticket page's script ("DuvoView"), played on the page document: the header setters fill
// their elements by id with plain text, `clearNotes` empties the notes, `addNote(number, html)`
// appends one note. A note keeps only its text, line breaks and the links the screen made (http,
// https and kxacmd addresses); any other markup reaching it shows as text, since the screen
// escaped it. Any other statement does nothing. Main thread only.
class DuvoPageHandler : public platform::ui::WebPageHandler {
public:
    static constexpr const char* kNotesId = "notes";

    std::string evaluate(platform::ui::WebView& webView, const std::string& script) override;
    // The page's own links are the screen's to follow: the view asks its delegate.
    bool linkTapped(platform::ui::WebView&, const platform::Url&) override { return false; }

    int notesShown() const { return notes_; }

private:
    int notes_ = 0;
    unsigned long counter_ = 0;
};
