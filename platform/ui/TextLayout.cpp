#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/text/Utf16.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/GraphicsContext.h"

namespace platform::ui {

namespace {

constexpr double kTextPangoScale = PANGO_SCALE;

double textUnits(int pangoUnits) { return pangoUnits / kTextPangoScale; }
int textPango(double points) { return static_cast<int>(std::lround(points * kTextPangoScale)); }

// Pango takes only valid UTF-8 without NUL; broken sequences become U+FFFD, which keeps the
// UTF-16 count (one unit per broken sequence, as the text functions count them).
std::string textSanitized(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    std::u16string wide = text::toUtf16(text);
    for (char16_t& c : wide)
        if (c == 0) c = 0xFFFD;
    return text::fromUtf16(wide);
}

guint16 textChannel(double v) {
    return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

// Figures (digits and the signs written with them) are most of what a live screen redraws,
// and most fonts shape them one by one: a figure's glyph and advance do not depend on its
// neighbours. For such a font a one-line text of figures is laid out from the glyphs pango gives
// each character alone, with no pango layout: the same glyphs at the same positions, so the
// same size to the unit and the same pixels, for a fraction of the work. Whether a font shapes
// them alone is asked of pango once per font: every character alone, then one text in which
// every ordered pair of them stands side by side (a de Bruijn sequence); a pair whose glyphs
// differ there from the glyphs alone makes every text holding it go through pango.
class FigureGlyphs {
public:
    // Spaces are left out: pango may treat them apart at a line's ends.
    static constexpr std::string_view kCharacters = "0123456789.,:;+-%/()$#*";
    static constexpr std::size_t kCount = kCharacters.size();

    // The table of a font, or null when the font cannot serve; under the pango mutex. Valid
    // while `FontMap::generation()` stays what it was.
    static const FigureGlyphs* forFont(const Font& font) {
        Cache& cache = figureCache();
        if (cache.generation != FontMap::generation()) {
            cache.tables.clear();
            cache.recent = {};
            cache.generation = FontMap::generation();
        }
        // A screen's cells change their texts in a few fonts: those are found without a key.
        for (const auto& [recentFont, table] : cache.recent)
            if (table.second && recentFont == font) return table.first;
        const FigureGlyphs* table = lookUp(cache, font);
        cache.recent[cache.nextRecent] = {font, {table, true}};
        cache.nextRecent = (cache.nextRecent + 1) % cache.recent.size();
        return table;
    }

    ~FigureGlyphs() {
        if (font_) g_object_unref(font_);
    }
    FigureGlyphs(const FigureGlyphs&) = delete;
    FigureGlyphs& operator=(const FigureGlyphs&) = delete;

    // The width of `text` in pango units when every character and every pair of neighbours
    // shapes alone.
    std::optional<int> width(std::string_view text) const {
        int width = 0;
        int previous = -1;
        for (char c : text) {
            const int slot = slotOf(c);
            if (slot < 0 || (previous >= 0 && joined_[static_cast<std::size_t>(previous)][static_cast<std::size_t>(slot)]))
                return std::nullopt;
            width += glyphs_[static_cast<std::size_t>(slot)].geometry.width;
            previous = slot;
        }
        return width;
    }

    int height() const { return height_; }

    // Draws `text` (which `width` took) as pango draws a layout of it with its top left at the
    // current point; false when cairo cannot draw the font this way.
    bool draw(cairo_t* cr, std::string_view text) const {
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font_));
        if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return false;
        double x = 0, y = 0;
        cairo_get_current_point(cr, &x, &y);
        const double baseline = y + static_cast<double>(baseline_) / PANGO_SCALE;
        constexpr std::size_t kStack = 64;
        std::array<cairo_glyph_t, kStack> stack;
        std::vector<cairo_glyph_t> heap;
        cairo_glyph_t* out = stack.data();
        if (text.size() > kStack) {
            heap.resize(text.size());
            out = heap.data();
        }
        int position = 0;
        std::size_t count = 0;
        for (char c : text) {
            const PangoGlyphInfo& glyph = glyphs_[static_cast<std::size_t>(slotOf(c))];
            out[count].index = glyph.glyph;
            out[count].x = x + static_cast<double>(position + glyph.geometry.x_offset) / PANGO_SCALE;
            out[count].y = glyph.geometry.y_offset == 0 ? baseline
                                                        : baseline + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE;
            ++count;
            position += glyph.geometry.width;
        }
        cairo_save(cr);
        cairo_set_scaled_font(cr, scaled);
        cairo_show_glyphs(cr, out, static_cast<int>(count));
        cairo_restore(cr);
        return true;
    }

private:
    struct Cache {
        std::uint64_t generation = 0;
        std::unordered_map<std::string, std::unique_ptr<FigureGlyphs>> tables;
        // The last fonts asked for, with their tables (null where a font cannot serve) and
        // whether the entry is set.
        std::array<std::pair<Font, std::pair<const FigureGlyphs*, bool>>, 4> recent;
        std::size_t nextRecent = 0;
    };
    // Never destroyed: layouts held in statics may still draw while the process exits.
    static Cache& figureCache() {
        static Cache* cache = new Cache;
        return *cache;
    }

    FigureGlyphs() = default;

    static const FigureGlyphs* lookUp(Cache& cache, const Font& font) {
        std::string key = font.family;
        key.push_back('\0');
        char size[sizeof(double)];
        std::memcpy(size, &font.size, sizeof size);  // the exact size: fonts a hair apart differ
        key.append(size, sizeof size);
        key.push_back(static_cast<char>('0' + static_cast<int>(font.weight)));
        key.push_back(font.italic ? 'i' : 'r');
        auto found = cache.tables.find(key);
        if (found == cache.tables.end()) found = cache.tables.emplace(std::move(key), build(font)).first;
        return found->second.get();
    }

    static int slotOf(char c) {
        static const std::array<signed char, 128> slots = [] {
            std::array<signed char, 128> out{};
            out.fill(-1);
            for (std::size_t i = 0; i < kCount; ++i) out[static_cast<unsigned char>(kCharacters[i])] = static_cast<signed char>(i);
            return out;
        }();
        const auto u = static_cast<unsigned char>(c);
        return u < 128 ? slots[u] : -1;
    }

    static bool sameGlyph(const PangoGlyphInfo& a, const PangoGlyphInfo& b) {
        return a.glyph == b.glyph && a.geometry.width == b.geometry.width && a.geometry.x_offset == b.geometry.x_offset &&
               a.geometry.y_offset == b.geometry.y_offset;
    }

    // Every ordered pair of the slots 0..k-1 side by side once, as slots.
    static std::vector<std::size_t> everyPair(std::size_t k) {
        std::vector<std::size_t> sequence;
        std::vector<std::size_t> a(2 * k + 2, 0);
        // The standard recursive construction of a de Bruijn sequence of order 2, unrolled.
        auto db = [&](auto& self, std::size_t t, std::size_t p) -> void {
            if (t > 2) {
                if (2 % p == 0)
                    for (std::size_t j = 1; j <= p; ++j) sequence.push_back(a[j]);
                return;
            }
            a[t] = a[t - p];
            self(self, t + 1, p);
            for (std::size_t j = a[t - p] + 1; j < k; ++j) {
                a[t] = j;
                self(self, t + 1, t);
            }
        };
        db(db, 1, 1);
        if (!sequence.empty()) sequence.push_back(sequence.front());  // the pair that wraps round
        return sequence;
    }

    static std::unique_ptr<FigureGlyphs> build(const Font& font) {
        std::unique_ptr<FigureGlyphs> table(new FigureGlyphs);
        PangoContext* context = FontMap::createContext();
        PangoLayout* layout = pango_layout_new(context);
        PangoFontDescription* description = FontMap::createDescription(font);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        pango_layout_set_auto_dir(layout, TRUE);
        PangoAttrList* list = pango_attr_list_new();
        pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);

        // The one run of a one-line layout of `text`, in one font; null otherwise.
        PangoFont* runFont = nullptr;
        auto shape = [&](const std::string& text) -> const PangoGlyphString* {
            pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
            if (pango_layout_get_line_count(layout) != 1) return nullptr;
            PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
            if (!line || !line->runs || line->runs->next) return nullptr;
            const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
            if (!run->item || (runFont && run->item->analysis.font != runFont)) return nullptr;
            runFont = run->item->analysis.font;
            const PangoGlyphString* glyphs = run->glyphs;
            if (glyphs->num_glyphs != static_cast<int>(text.size())) return nullptr;
            for (int i = 0; i < glyphs->num_glyphs; ++i) {
                const PangoGlyph glyph = glyphs->glyphs[i].glyph;
                if (glyphs->log_clusters[i] != i || glyph == PANGO_GLYPH_EMPTY || (glyph & PANGO_GLYPH_UNKNOWN_FLAG) ||
                    !glyphs->glyphs[i].attr.is_cluster_start)
                    return nullptr;
            }
            return glyphs;
        };
        // The line's box and baseline, which every text of the table must share.
        auto lineBox = [&](PangoRectangle& box, int& baseline) {
            PangoLayoutIter* iter = pango_layout_get_iter(layout);
            pango_layout_iter_get_line_extents(iter, nullptr, &box);
            baseline = pango_layout_iter_get_baseline(iter);
            pango_layout_iter_free(iter);
        };

        bool usable = true;
        std::optional<PangoRectangle> box;
        for (std::size_t i = 0; i < kCount && usable; ++i) {
            const PangoGlyphString* glyphs = shape(std::string(1, kCharacters[i]));
            PangoRectangle lineRect;
            int baseline = 0;
            if (glyphs) lineBox(lineRect, baseline);
            usable = glyphs && lineRect.x == 0 && lineRect.y == 0 && lineRect.width == glyphs->glyphs[0].geometry.width &&
                     (!box || (box->height == lineRect.height && table->baseline_ == baseline));
            if (!usable) break;
            table->glyphs_[i] = glyphs->glyphs[0];
            box = lineRect;
            table->baseline_ = baseline;
        }
        if (usable) {
            table->height_ = box->height;
            const std::vector<std::size_t> pairs = everyPair(kCount);
            std::string text;
            for (std::size_t slot : pairs) text.push_back(kCharacters[slot]);
            const PangoGlyphString* glyphs = shape(text);
            PangoRectangle lineRect;
            int baseline = 0;
            if (glyphs) lineBox(lineRect, baseline);
            usable = glyphs && lineRect.height == table->height_ && baseline == table->baseline_;
            for (std::size_t i = 0; usable && i < pairs.size(); ++i) {
                if (sameGlyph(glyphs->glyphs[i], table->glyphs_[pairs[i]])) continue;
                // A neighbour moved or changed this glyph: the pairs on both sides of it go
                // through pango.
                if (i > 0) table->joined_[pairs[i - 1]][pairs[i]] = true;
                if (i + 1 < pairs.size()) table->joined_[pairs[i]][pairs[i + 1]] = true;
            }
            if (usable) {
                int sum = 0;
                for (std::size_t i = 0; i < pairs.size(); ++i) sum += glyphs->glyphs[i].geometry.width;
                usable = sum == lineRect.width;
            }
        }
        if (usable && runFont) table->font_ = PANGO_FONT(g_object_ref(runFont));
        g_object_unref(layout);
        g_object_unref(context);
        if (!usable || !table->font_) return nullptr;
        return table;
    }

    std::array<PangoGlyphInfo, kCount> glyphs_{};
    std::array<std::array<bool, kCount>, kCount> joined_{};
    PangoFont* font_ = nullptr;
    int height_ = 0;
    int baseline_ = 0;
};

}  // namespace

struct TextLayout::Impl {
    std::string text;
    Font font = Font::systemFont(17);
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode mode = LineBreakMode::WordWrap;
    double maxWidth = 0;
    int maxLines = 0;
    double maxHeight = 0;
    double lineSpacing = 0;
    std::vector<TextRun> runs;

    // Built under the pango mutex on first use after a change.
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    std::uint64_t generation = 0;
    bool textChanged = false;        // the layout is current but for its text (no runs)
    std::string laidOut;             // the sanitised text given to pango
    std::size_t length16 = 0;        // its UTF-16 length
    int totalLines = 0;
    int visibleLines = 0;
    double xOffset = 0;              // moves pango's lines into the layout box
    bool truncated = false;
    std::optional<Size> size;        // of the lines shown, once asked (measure() forgets it)
    bool joinedTail = false;         // truncateHiddenLines cut the text and set the height

    // A one-line text of figures is laid out from its glyphs (FigureGlyphs) when it can be:
    // found once per text and font, while the font map's generation holds.
    const FigureGlyphs* figures = nullptr;
    std::uint64_t figuresGeneration = 0;
    int figuresWidth = 0;
    bool figuresChecked = false;

    ~Impl() {
        if (layout || context) {
            std::lock_guard lock(FontMap::pangoMutex());
            release();
        }
    }

    void release() {
        if (layout) g_object_unref(layout);
        if (context) g_object_unref(context);
        layout = nullptr;
        context = nullptr;
    }

    // A change of text or attributes lays the text out anew in the same context (it depends only
    // on the font map, whose generation ensure checks): cells of a live grid change text often.
    void invalidate() {
        textChanged = false;
        figuresChecked = false;
        if (!layout) return;
        std::lock_guard lock(FontMap::pangoMutex());
        g_object_unref(layout);
        layout = nullptr;
    }

    PangoEllipsizeMode ellipsizeMode() const {
        return mode == LineBreakMode::TruncateHead     ? PANGO_ELLIPSIZE_START
               : mode == LineBreakMode::TruncateMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                       : PANGO_ELLIPSIZE_END;
    }

    bool truncating() const {
        return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateMiddle ||
               mode == LineBreakMode::TruncateTail;
    }

    // A position past a cut tail (truncateHiddenLines) is where the laid-out text ends.
    std::size_t byteIndex(std::size_t utf16) const {
        const std::size_t index = std::min(utf16, length16);
        if (joinedTail && index > text::utf16Length(laidOut)) return laidOut.size();
        return text::utf16ToUtf8Offset(laidOut, index);
    }

    std::size_t utf16Index(std::size_t byte) const {
        return text::utf8ToUtf16Offset(laidOut, std::min(byte, laidOut.size()));
    }

    // Whether the text is laid out from its figures' glyphs; under the pango mutex. Only a text
    // that pango would lay out as one line of one run in the layout's font qualifies: no runs of
    // attributes and no width to wrap or align at.
    bool useFigures() {
        if (figuresChecked && figuresGeneration == FontMap::generation()) return figures != nullptr;
        figuresChecked = true;
        figuresGeneration = FontMap::generation();
        figures = nullptr;
        constexpr std::size_t kLongest = 64;
        if (!runs.empty() || maxWidth > 0 || text.empty() || text.size() > kLongest) return false;
        const FigureGlyphs* table = FigureGlyphs::forFont(font);
        if (!table) return false;
        const std::optional<int> width = table->width(text);
        if (!width) return false;
        figures = table;
        figuresWidth = *width;
        return true;
    }

    // Under the pango mutex.
    void ensure() {
        if (layout && generation == FontMap::generation()) {
            if (!textChanged) return;
        }
        if (layout && generation == FontMap::generation() && !joinedTail) {
            // Only the text changed and no run refers to its positions: the layout keeps its
            // settings and attributes and takes the new text.
            textChanged = false;
            laidOut = textSanitized(text);
            length16 = text::utf16Length(laidOut);
            pango_layout_set_text(layout, laidOut.data(), static_cast<int>(laidOut.size()));
            measure();
            truncateHiddenLines();
            return;
        }
        textChanged = false;
        joinedTail = false;
        if (context && generation == FontMap::generation()) {
            if (layout) g_object_unref(layout);
            layout = nullptr;
        } else {
            release();
            generation = FontMap::generation();
            context = FontMap::createContext();
        }
        layout = pango_layout_new(context);
        laidOut = textSanitized(text);
        length16 = text::utf16Length(laidOut);
        pango_layout_set_text(layout, laidOut.data(), static_cast<int>(laidOut.size()));

        PangoFontDescription* description = FontMap::createDescription(font);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);

        bool wraps = maxWidth > 0 && mode != LineBreakMode::Clip;
        pango_layout_set_width(layout, wraps ? textPango(maxWidth) : -1);
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        // A line limit goes to pango as lines per paragraph. A height alone is applied once the
        // lines are known (truncateHiddenLines): under a height pango drops whole paragraphs
        // without a mark.
        if (wraps && truncating() && maxLines > 0) {
            pango_layout_set_ellipsize(layout, ellipsizeMode());
            pango_layout_set_height(layout, -maxLines);
        }
        switch (alignment) {
        case TextAlignment::Left: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
        case TextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
        case TextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
        case TextAlignment::Justified:
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
            pango_layout_set_justify(layout, TRUE);
            break;
        }
        // The platform lays out mixed-direction text by its first strong character too.
        pango_layout_set_auto_dir(layout, TRUE);
        if (lineSpacing != 0) pango_layout_set_spacing(layout, textPango(lineSpacing));

        PangoAttrList* list = pango_attr_list_new();
        // Words broken inside (a word longer than the line) are not hyphenated on this platform.
        pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
        for (const TextRun& run : runs) addAttributes(list, run);
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);
        measure();
        truncateHiddenLines();
    }

    // Pango limits lines per paragraph, so a truncating layout whose limit falls on a later
    // paragraph, or whose height shows fewer lines than its line limit, would simply stop after
    // its last shown line, the cut unmarked; and under a height pango still shows a line of every
    // paragraph. Tail truncation: the text laid out ends with the last shown line's own
    // paragraph, and with "…" after it when later text is hidden, so the lines keep their breaks
    // and no hidden paragraph runs into the last line. Head and middle truncation show the ends
    // of the text on the last line: from there on the paragraphs are joined into one (each
    // separator a space of the same byte length). Either way pango ends the last line with the
    // ellipsis where it fits, and positions before the cut stay where they were (runs keep their
    // places).
    void truncateHiddenLines() {
        const bool wraps = maxWidth > 0 && mode != LineBreakMode::Clip;
        if (!wraps || !truncating() || visibleLines == 0 || visibleLines >= totalLines) return;
        PangoLayoutLine* last = pango_layout_get_line_readonly(layout, visibleLines - 1);
        if (!last) return;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        for (int i = 0; i + 1 < visibleLines && pango_layout_iter_next_line(iter);) ++i;
        PangoRectangle lineBox;
        pango_layout_iter_get_line_extents(iter, nullptr, &lineBox);
        pango_layout_iter_free(iter);
        const int bottom = lineBox.y + lineBox.height;
        const auto start = static_cast<std::size_t>(last->start_index);
        const auto isSeparator = [this](std::size_t i) -> std::size_t {  // its length in bytes, or 0
            const auto c = static_cast<unsigned char>(laidOut[i]);
            if (c == '\n' || c == '\r') return 1;
            if (c == 0xE2 && i + 2 < laidOut.size() && static_cast<unsigned char>(laidOut[i + 1]) == 0x80 &&
                (static_cast<unsigned char>(laidOut[i + 2]) == 0xA8 || static_cast<unsigned char>(laidOut[i + 2]) == 0xA9))
                return 3;  // U+2028, U+2029
            return 0;
        };
        // Where pango ends a paragraph: a line feed, a carriage return, U+2029.
        const auto endsParagraph = [&](std::size_t i) {
            const std::size_t separator = isSeparator(i);
            return separator == 1 || (separator == 3 && static_cast<unsigned char>(laidOut[i + 2]) == 0xA9);
        };
        bool hidden = false;
        std::string shown;
        if (mode == LineBreakMode::TruncateTail) {
            std::size_t end = start;
            while (end < laidOut.size() && !endsParagraph(end)) ++end;
            // What follows the paragraph is hidden; blank lines hide nothing a person would miss.
            for (std::size_t i = end; i < laidOut.size() && !hidden;) {
                const std::size_t separator = isSeparator(i);
                hidden = separator == 0 && laidOut[i] != ' ' && laidOut[i] != '\t';
                i += separator == 0 ? 1 : separator;
            }
            shown = laidOut.substr(0, end);
            if (hidden) {
                while (shown.size() > start && (shown.back() == ' ' || shown.back() == '\t')) shown.pop_back();
                shown += "\xE2\x80\xA6";  // U+2026
            }
        } else {
            shown = laidOut;
            for (std::size_t i = start; i < shown.size(); ++i) {
                const std::size_t separator = isSeparator(i);
                if (separator == 1) shown[i] = ' ';
                if (separator == 3) shown[i + 2] = static_cast<char>(0x82);  // U+2002, an en space
            }
        }
        laidOut = std::move(shown);
        pango_layout_set_text(layout, laidOut.data(), static_cast<int>(laidOut.size()));
        pango_layout_set_ellipsize(layout, ellipsizeMode());
        // Half a point of slack: the last shown line must not fall out by rounding.
        pango_layout_set_height(layout, bottom + PANGO_SCALE / 2);
        joinedTail = true;
        measure();
        truncated = truncated || hidden;
    }

    // The lines shown, the offset and truncation of the laid-out text.
    void measure() {
        size.reset();
        const bool wraps = maxWidth > 0 && mode != LineBreakMode::Clip;
        totalLines = laidOut.empty() ? 0 : pango_layout_get_line_count(layout);
        visibleLines = totalLines;
        if (maxLines > 0) visibleLines = std::min(visibleLines, maxLines);
        if (maxHeight > 0 && visibleLines > 1) {
            PangoLayoutIter* iter = pango_layout_get_iter(layout);
            int fitting = 0;
            do {
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(iter, nullptr, &logical);
                if (fitting > 0 && textUnits(logical.y + logical.height) > maxHeight + 0.01) break;
                ++fitting;
            } while (fitting < visibleLines && pango_layout_iter_next_line(iter));
            pango_layout_iter_free(iter);
            visibleLines = std::min(visibleLines, fitting);
        }

        // Without a wrapping width pango aligns lines within the widest; the box is then
        // `maxWidth` (Clip) or that width.
        xOffset = 0;
        PangoRectangle extents;
        pango_layout_get_extents(layout, nullptr, &extents);
        if (!wraps && maxWidth > 0) {
            double slack = maxWidth - textUnits(extents.width);
            if (alignment == TextAlignment::Center) xOffset = slack / 2;
            if (alignment == TextAlignment::Right) xOffset = slack;
        }
        truncated = pango_layout_is_ellipsized(layout) || visibleLines < totalLines ||
                    (mode == LineBreakMode::Clip && maxWidth > 0 && textUnits(extents.width) > maxWidth + 0.01);
    }

    void addAttributes(PangoAttrList* list, const TextRun& run) const {
        if (!run.range.found() || run.range.location >= length16) return;
        auto start = static_cast<guint>(byteIndex(run.range.location));
        auto end = static_cast<guint>(byteIndex(std::min(length16, run.range.location + std::min(run.range.length, length16))));
        if (end <= start) return;
        auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = start;
            attribute->end_index = end;
            // change(), not insert(): a later run replaces an earlier one where they overlap.
            pango_attr_list_change(list, attribute);
        };
        const TextAttributes& a = run.attributes;
        if (a.font) {
            PangoFontDescription* description = FontMap::createDescription(*a.font);
            add(pango_attr_font_desc_new(description));
            pango_font_description_free(description);
        }
        if (a.color) {
            add(pango_attr_foreground_new(textChannel(a.color->red), textChannel(a.color->green), textChannel(a.color->blue)));
            // 0 would mean "unset" to pango; the faintest colour it takes is 1.
            add(pango_attr_foreground_alpha_new(std::max<guint16>(1, textChannel(a.color->alpha))));
        }
        if (a.backgroundColor) {
            const Color& c = *a.backgroundColor;
            add(pango_attr_background_new(textChannel(c.red), textChannel(c.green), textChannel(c.blue)));
            add(pango_attr_background_alpha_new(std::max<guint16>(1, textChannel(c.alpha))));
        }
        if (a.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (a.strikethrough) add(pango_attr_strikethrough_new(TRUE));
        if (a.kern) add(pango_attr_letter_spacing_new(textPango(*a.kern)));
    }

    // The lines shown, under the pango mutex.
    std::vector<TextLine> computeLines() {
        std::vector<TextLine> out;
        if (visibleLines == 0) return out;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        int index = 0;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            TextLine l;
            l.rect = {textUnits(logical.x) + xOffset, textUnits(logical.y), textUnits(logical.width),
                      textUnits(logical.height)};
            l.baseline = textUnits(pango_layout_iter_get_baseline(iter));
            std::size_t start = utf16Index(static_cast<std::size_t>(line->start_index));
            l.range = {start, 0};
            l.displayText = displayText(line);
            out.push_back(l);
            ++index;
        } while (index < visibleLines && pango_layout_iter_next_line(iter));
        // A line's range runs to the next line's start, so that its line break belongs to it.
        bool more = pango_layout_iter_next_line(iter);
        std::size_t nextStart = length16;
        if (more) nextStart = utf16Index(static_cast<std::size_t>(pango_layout_iter_get_line_readonly(iter)->start_index));
        pango_layout_iter_free(iter);
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::size_t end = i + 1 < out.size() ? out[i + 1].range.location : nextStart;
            out[i].range.length = end >= out[i].range.location ? end - out[i].range.location : 0;
        }
        return out;
    }

    // A line's runs in order, each its own characters or, for the run pango put in place of
    // cut text, the ellipsis.
    std::string displayText(PangoLayoutLine* line) const {
        std::string out;
        for (GSList* node = line->runs; node; node = node->next) {
            auto* run = static_cast<PangoGlyphItem*>(node->data);
            const PangoItem* item = run->item;
            if (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) {
                out += "\xE2\x80\xA6";  // U+2026
                continue;
            }
            auto offset = static_cast<std::size_t>(item->offset);
            auto length = static_cast<std::size_t>(item->length);
            if (offset <= laidOut.size()) out.append(laidOut, offset, std::min(length, laidOut.size() - offset));
        }
        return out;
    }

    // The point moved into pango's space and kept on the lines shown.
    Point toPango(Point p, const std::vector<TextLine>& shown) const {
        Point q{p.x - xOffset, p.y};
        if (!shown.empty()) {
            const Rect& last = shown.back().rect;
            q.y = std::clamp(q.y, 0.0, std::max(0.0, last.maxY() - 0.01));
        }
        return q;
    }
};

TextLayout::TextLayout() : impl_(std::make_unique<Impl>()) {}

TextLayout::TextLayout(std::string text, Font font, Color color) : impl_(std::make_unique<Impl>()) {
    impl_->text = std::move(text);
    impl_->font = std::move(font);
    impl_->color = color;
}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

void TextLayout::setText(std::string text) {
    impl_->figuresChecked = false;
    if (impl_->layout && impl_->runs.empty()) {
        impl_->textChanged = true;
    } else {
        impl_->invalidate();
    }
    impl_->text = std::move(text);
}
const std::string& TextLayout::text() const { return impl_->text; }

void TextLayout::setFont(Font font) {
    impl_->invalidate();
    impl_->font = std::move(font);
}
const Font& TextLayout::font() const { return impl_->font; }

void TextLayout::setColor(Color color) { impl_->color = color; }
Color TextLayout::color() const { return impl_->color; }

void TextLayout::setAlignment(TextAlignment alignment) {
    impl_->invalidate();
    impl_->alignment = alignment;
}
TextAlignment TextLayout::alignment() const { return impl_->alignment; }

void TextLayout::setLineBreakMode(LineBreakMode mode) {
    impl_->invalidate();
    impl_->mode = mode;
}
LineBreakMode TextLayout::lineBreakMode() const { return impl_->mode; }

void TextLayout::setMaxWidth(double width) {
    impl_->invalidate();
    impl_->maxWidth = std::isfinite(width) ? std::max(0.0, width) : 0;
}
double TextLayout::maxWidth() const { return impl_->maxWidth; }

void TextLayout::setMaxLines(int lines) {
    impl_->invalidate();
    impl_->maxLines = std::max(0, lines);
}
int TextLayout::maxLines() const { return impl_->maxLines; }

void TextLayout::setMaxHeight(double height) {
    impl_->invalidate();
    impl_->maxHeight = std::isfinite(height) ? std::max(0.0, height) : 0;
}
double TextLayout::maxHeight() const { return impl_->maxHeight; }

void TextLayout::setLineSpacing(double spacing) {
    impl_->invalidate();
    impl_->lineSpacing = std::isfinite(spacing) ? spacing : 0;
}
double TextLayout::lineSpacing() const { return impl_->lineSpacing; }

void TextLayout::setRuns(std::vector<TextRun> runs) {
    impl_->invalidate();
    impl_->runs = std::move(runs);
}

void TextLayout::addRun(TextRun run) {
    impl_->invalidate();
    impl_->runs.push_back(std::move(run));
}

const std::vector<TextRun>& TextLayout::runs() const { return impl_->runs; }

Size TextLayout::size() const {
    std::lock_guard lock(FontMap::pangoMutex());
    if (impl_->useFigures()) return {textUnits(impl_->figuresWidth), textUnits(impl_->figures->height())};
    impl_->ensure();
    // Cells draw their texts at every frame and ask for the size each time.
    if (impl_->size) return *impl_->size;
    std::vector<TextLine> shown = impl_->computeLines();
    Size s;
    for (const TextLine& line : shown) {
        s.width = std::max(s.width, line.rect.width());
        s.height = std::max(s.height, line.rect.maxY());
    }
    impl_->size = s;
    return s;
}

bool TextLayout::usesFigureGlyphs() const {
    std::lock_guard lock(FontMap::pangoMutex());
    return impl_->useFigures();
}

std::vector<TextLine> TextLayout::lines() const {
    std::lock_guard lock(FontMap::pangoMutex());
    impl_->ensure();
    return impl_->computeLines();
}

bool TextLayout::isTruncated() const {
    std::lock_guard lock(FontMap::pangoMutex());
    impl_->ensure();
    return impl_->truncated;
}

Rect TextLayout::characterRect(std::size_t utf16Index) const {
    std::lock_guard lock(FontMap::pangoMutex());
    Impl& d = *impl_;
    d.ensure();
    if (utf16Index > d.length16) return {};
    int byte = static_cast<int>(d.byteIndex(utf16Index));
    PangoRectangle pos;
    if (utf16Index == d.length16) {
        pango_layout_get_cursor_pos(d.layout, byte, &pos, nullptr);
        return {textUnits(pos.x) + d.xOffset, textUnits(pos.y), 0, textUnits(pos.height)};
    }
    pango_layout_index_to_pos(d.layout, byte, &pos);
    double x = textUnits(pos.x), w = textUnits(pos.width);
    if (w < 0) {  // right-to-left characters report a negative width
        x += w;
        w = -w;
    }
    return {x + d.xOffset, textUnits(pos.y), w, textUnits(pos.height)};
}

std::size_t TextLayout::characterIndexAt(Point point) const {
    std::lock_guard lock(FontMap::pangoMutex());
    Impl& d = *impl_;
    d.ensure();
    if (d.length16 == 0) return text::Range::notFound;
    Point q = d.toPango(point, d.computeLines());
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(d.layout, textPango(q.x), textPango(q.y), &index, &trailing);
    std::size_t result = d.utf16Index(static_cast<std::size_t>(index));
    return std::min(result, d.length16 - 1);
}

std::size_t TextLayout::caretIndexAt(Point point) const {
    std::lock_guard lock(FontMap::pangoMutex());
    Impl& d = *impl_;
    d.ensure();
    if (d.length16 == 0) return 0;
    Point q = d.toPango(point, d.computeLines());
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(d.layout, textPango(q.x), textPango(q.y), &index, &trailing);
    const char* base = d.laidOut.c_str();
    const char* at = base + index;
    for (int i = 0; i < trailing && *at; ++i) at = g_utf8_next_char(at);
    return d.utf16Index(static_cast<std::size_t>(at - base));
}

std::string TextLayout::linkAt(Point point) const {
    std::size_t index;
    {
        std::lock_guard lock(FontMap::pangoMutex());
        Impl& d = *impl_;
        d.ensure();
        if (d.length16 == 0) return {};
        Point q{point.x - d.xOffset, point.y};
        std::vector<TextLine> shown = d.computeLines();
        if (shown.empty() || q.y < 0 || q.y >= shown.back().rect.maxY()) return {};
        int byte = 0, trailing = 0;
        if (!pango_layout_xy_to_index(d.layout, textPango(q.x), textPango(q.y), &byte, &trailing)) return {};
        index = d.utf16Index(static_cast<std::size_t>(byte));
    }
    for (auto it = impl_->runs.rbegin(); it != impl_->runs.rend(); ++it)
        if (it->range.found() && it->range.contains(index) && !it->attributes.link.empty()) return it->attributes.link;
    return {};
}

namespace {

// Applies the shadow of the first run that has one for as long as it lives.
class TextShadowScope {
public:
    TextShadowScope(GraphicsContext& context, const std::vector<TextRun>& runs) {
        for (const auto& run : runs) {
            if (!run.attributes.shadow) continue;
            context.save();
            const TextShadow& shadow = *run.attributes.shadow;
            context.setShadow(shadow.offset, shadow.blur, shadow.color);
            context_ = &context;
            break;
        }
    }
    ~TextShadowScope() {
        if (context_) context_->restore();
    }
    TextShadowScope(const TextShadowScope&) = delete;
    TextShadowScope& operator=(const TextShadowScope&) = delete;

private:
    GraphicsContext* context_ = nullptr;
};

void textSetSource(cairo_t* cr, Color color) {
    cairo_set_source_rgba(cr, std::clamp(color.red, 0.0, 1.0), std::clamp(color.green, 0.0, 1.0),
                          std::clamp(color.blue, 0.0, 1.0), std::clamp(color.alpha, 0.0, 1.0));
}

}  // namespace

void TextLayout::draw(GraphicsContext& context, Point origin) const {
    if (impl_->text.empty()) return;
    Impl& d = *impl_;
    TextShadowScope shadow(context, d.runs);
    context.drawCustom([&](cairo_t* cr) {
        std::lock_guard lock(FontMap::pangoMutex());
        // A surface that keeps the text with its glyphs (a document) gets it from pango.
        if (d.useFigures() && !cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
            textSetSource(cr, d.color);
            cairo_move_to(cr, origin.x, origin.y);
            if (d.figures->draw(cr, d.text)) return;
        }
        d.ensure();
        if (d.visibleLines == 0) return;
        textSetSource(cr, d.color);
        if (d.mode == LineBreakMode::Clip && d.maxWidth > 0) {
            cairo_rectangle(cr, origin.x, origin.y - 1e5, d.maxWidth, 2e5);
            cairo_clip(cr);
        }
        if (d.visibleLines == d.totalLines) {
            cairo_move_to(cr, origin.x + d.xOffset, origin.y);
            pango_cairo_show_layout(cr, d.layout);
            return;
        }
        PangoLayoutIter* iter = pango_layout_get_iter(d.layout);
        int index = 0;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            cairo_move_to(cr, origin.x + d.xOffset + textUnits(logical.x),
                          origin.y + textUnits(pango_layout_iter_get_baseline(iter)));
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
            ++index;
        } while (index < d.visibleLines && pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    });
}

Rect TextLayout::lineInkBounds(std::size_t lineIndex) const {
    std::lock_guard lock(FontMap::pangoMutex());
    Impl& d = *impl_;
    d.ensure();
    if (lineIndex >= static_cast<std::size_t>(d.visibleLines)) return {};
    PangoLayoutIter* iter = pango_layout_get_iter(d.layout);
    for (std::size_t i = 0; i < lineIndex; ++i) pango_layout_iter_next_line(iter);
    PangoRectangle ink;
    pango_layout_iter_get_line_extents(iter, &ink, nullptr);
    pango_layout_iter_free(iter);
    return {textUnits(ink.x) + d.xOffset, textUnits(ink.y), textUnits(ink.width), textUnits(ink.height)};
}

void TextLayout::drawLine(GraphicsContext& context, std::size_t lineIndex, Point origin) const {
    if (impl_->text.empty()) return;
    Impl& d = *impl_;
    TextShadowScope shadow(context, d.runs);
    context.drawCustom([&](cairo_t* cr) {
        std::lock_guard lock(FontMap::pangoMutex());
        d.ensure();
        if (lineIndex >= static_cast<std::size_t>(d.visibleLines)) return;
        textSetSource(cr, d.color);
        cairo_move_to(cr, origin.x, origin.y);
        pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(d.layout, static_cast<int>(lineIndex)));
    });
}

std::optional<TextLayout> TextLayout::truncatedLine(std::size_t lineIndex, double width,
                                                    const TruncationToken& token) const {
    const std::vector<TextLine> shown = lines();
    if (lineIndex >= shown.size()) return std::nullopt;
    const TextLine& line = shown[lineIndex];
    const std::u16string wide = text::toUtf16(impl_->laidOut);
    auto isBreak = [](char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; };
    std::size_t end = std::min(line.range.end(), wide.size());
    while (end > line.range.location && isBreak(wide[end - 1])) --end;

    auto make = [&](std::size_t keep, bool withToken) {
        TextLayout out(text::fromUtf16(wide.substr(line.range.location, keep - line.range.location)) +
                           (withToken ? token.text : std::string()),
                       impl_->font, impl_->color);
        out.setLineBreakMode(LineBreakMode::Clip);
        for (const TextRun& run : impl_->runs) {
            if (!run.range.found()) continue;
            const std::size_t from = std::max(run.range.location, line.range.location);
            const std::size_t to = std::min(run.range.location + std::min(run.range.length, wide.size()), keep);
            if (from < to) out.addRun({{from - line.range.location, to - from}, run.attributes});
        }
        if (withToken) out.addRun({{keep - line.range.location, text::utf16Length(token.text)}, token.attributes});
        return out;
    };
    if (line.rect.width() <= width + 0.01) return make(end, false);

    TextLayout tokenLayout(token.text, token.attributes.font.value_or(impl_->font));
    tokenLayout.setRuns({{{0, text::utf16Length(token.text)}, token.attributes}});
    const double tokenWidth = tokenLayout.size().width;
    if (tokenWidth > width + 0.01) return std::nullopt;
    // The longest start of the line that leaves room for the token, on a character boundary.
    std::size_t keep = end;
    while (keep > line.range.location) {
        const bool inside = keep < wide.size() && wide[keep] >= 0xDC00 && wide[keep] <= 0xDFFF;
        const double before = keep == line.range.location ? 0 : characterRect(keep - 1).maxX() - line.rect.x();
        if (!inside && before + tokenWidth <= width + 0.01) break;
        --keep;
    }
    while (keep > line.range.location && (wide[keep - 1] == u' ' || wide[keep - 1] == u'\t' || isBreak(wide[keep - 1])))
        --keep;
    return make(keep, true);
}

Size measureText(std::string_view text, const Font& font, double maxWidth) {
    TextLayout layout{std::string(text), font};
    layout.setMaxWidth(maxWidth);
    return layout.size();
}

}  // namespace platform::ui
