/*
 * Writes RGB bitmaps as JPEG files with an Exif segment made from a property dictionary, and reads
 * such properties back from JPEG bytes. On the way out, exifSegment gathers entries, ifd lays them
 * out, and libjpeg compresses into memory before the file is written. On the way in,
 * readProperties walks the segments up to the first scan, takes the size from the frame header and
 * passes APP1 bodies to readExif, which fetches values through the bounds-checked Reader. Reading
 * does not decode pixels.
 */
#include "platform/assets/Jpeg.h"

#include <algorithm>
#include <cstdlib>
#include <csetjmp>
#include <cstring>
#include <memory>

#include <jpeglib.h>

#include "platform/assets/Bitmap.h"
#include "platform/foundation/FileManager.h"

namespace platform::assets::jpeg {

namespace {

constexpr std::size_t kMaxText = 255;

enum Tag : std::uint16_t {
    Make = 0x010F, Model = 0x0110, Orientation = 0x0112, Software = 0x0131, DateTime = 0x0132,
    ExifPointer = 0x8769, DateTimeOriginal = 0x9003, PixelX = 0xA002, PixelY = 0xA003,
};
enum Type : std::uint16_t { Ascii = 2, Short = 3, Long = 4 };

struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::string text;          // Ascii
    std::uint32_t number = 0;  // Short, Long
};

std::optional<std::string> textOf(const Value* value) {
    if (!value || !value->isString()) return std::nullopt;
    std::string text = value->stringValue();
    // An Ascii value ends at its first NUL, so anything after one is cut here. That keeps the
    // count written by ifd in step with the text.
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    if (text.size() > kMaxText) text.resize(kMaxText);
    return text;
}

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    // Lowest byte first, matching the "II" mark: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One IFD at `start` (an offset in the TIFF block) with its out-of-line values after it.
std::string ifd(const std::vector<Entry>& entries, std::uint32_t start) {
    std::string head, values;
    put16(head, static_cast<std::uint16_t>(entries.size()));
    // The directory is a 2-byte count, 12 bytes per entry and a 4-byte link. Two entries at start
    // 8 put the first out-of-line value at 8 + 2 + 24 + 4 = 38.
    const std::uint32_t valuesAt = start + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
    for (const auto& entry : entries) {
        put16(head, entry.tag);
        put16(head, entry.type);
        if (entry.type == Ascii) {
            // The count includes the terminating NUL.
            const std::uint32_t count = static_cast<std::uint32_t>(entry.text.size() + 1);
            put32(head, count);
            // Values of up to four bytes sit in the entry itself: "abc" (count 4) is stored
            // inline, "abcd" (count 5) goes out of line.
            if (count <= 4) {
                std::string inline4 = entry.text;
                inline4.resize(4, '\0');
                head += inline4;
            } else {
                put32(head, valuesAt + static_cast<std::uint32_t>(values.size()));
                values += entry.text;
                values += '\0';
                // Pads to an even length so that the next value starts on an even offset, as TIFF
                // requires.
                if (values.size() % 2) values += '\0';
            }
        } else if (entry.type == Short) {
            put32(head, 1);
            // A Short fills the first two bytes of the four-byte value field; the rest is zero.
            put16(head, static_cast<std::uint16_t>(entry.number));
            put16(head, 0);
        } else {
            put32(head, 1);
            put32(head, entry.number);
        }
    }
    // A zero link says that no further IFD follows.
    put32(head, 0);
    return head + values;
}

// "Exif\0\0" and a little-endian TIFF block, or empty when nothing is to be said.
std::string exifSegment(const Value& properties) {
    if (!properties.isDictionary()) return {};
    std::vector<Entry> zero, exif;
    const Value* tiff = properties.find(kTiff);
    const auto tiffText = [&](const char* key) { return tiff && tiff->isDictionary() ? textOf(tiff->find(key)) : std::nullopt; };
    // TIFF wants entries in ascending tag order and ifd does not sort, so the order of these
    // pushes matters: 0x010F, 0x0110, 0x0112, 0x0131, 0x0132, then the pointer 0x8769. A new tag
    // has to be added at its place.
    if (auto v = tiffText("Make")) zero.push_back({Make, Ascii, *v});
    if (auto v = tiffText("Model")) zero.push_back({Model, Ascii, *v});
    // Exif defines orientations 1 to 8; other numbers are left out.
    if (const Value* o = properties.find(kOrientation); o && o->isInteger() && o->intValue() >= 1 && o->intValue() <= 8)
        zero.push_back({Orientation, Short, {}, static_cast<std::uint32_t>(o->intValue())});
    if (auto v = tiffText("Software")) zero.push_back({Software, Ascii, *v});
    if (auto v = tiffText("DateTime")) zero.push_back({DateTime, Ascii, *v});
    if (const Value* e = properties.find(kExif); e && e->isDictionary()) {
        if (auto v = textOf(e->find("DateTimeOriginal"))) exif.push_back({DateTimeOriginal, Ascii, *v});
        for (const auto& [key, tag] : {std::pair{"PixelXDimension", PixelX}, std::pair{"PixelYDimension", PixelY}}) {
            const Value* n = e->find(key);
            // Numbers that do not fit an unsigned 32-bit field are left out, not truncated.
            if (n && n->isInteger() && n->intValue() >= 0 && n->intValue() <= 0xFFFFFFFFll)
                exif.push_back({tag, Long, {}, static_cast<std::uint32_t>(n->intValue())});
        }
    }
    if (zero.empty() && exif.empty()) return {};
    // Room is held with a 0 until the offset is known. It must stay the last entry, because back()
    // is used below to fill it in.
    if (!exif.empty()) zero.push_back({ExifPointer, Long, {}, 0});
    // The Exif IFD follows IFD0, whose size does not depend on the pointer's value.
    std::string first = ifd(zero, 8);
    if (!exif.empty()) {
        // With the pointer as the only entry, IFD0 takes 2 + 12 + 4 = 18 bytes, so the Exif IFD
        // starts at 8 + 18 = 26.
        zero.back().number = 8 + static_cast<std::uint32_t>(first.size());
        first = ifd(zero, 8);
    }
    // The explicit length keeps the two NULs, which would otherwise end the string. Offsets count
    // from the "II" after this prefix, where the 8-byte header begins.
    std::string out("Exif\0\0", 6);
    out += "II";
    put16(out, 42);
    put32(out, 8);
    out += first;
    if (!exif.empty()) out += ifd(exif, 8 + static_cast<std::uint32_t>(first.size()));
    return out;
}

// `base` must stay the first member: onError gets a pointer to it and casts that back to the whole
// struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg expects error_exit not to return, and its default handler ends the process. The message
// is formatted first, then control jumps back into write.
void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// --- Reading.

struct Reader {
    const Data& bytes;
    std::size_t base;  // the TIFF block's start
    std::size_t size;  // its length
    bool little;
    // Offsets here and in the methods below count from the TIFF block's start, as they do in the
    // file.
    std::optional<std::uint16_t> u16(std::size_t at) const {
        // Testing at > size first keeps the unsigned subtraction from wrapping.
        if (at > size || size - at < 2) return std::nullopt;
        const auto* p = bytes.data() + base + at;
        return little ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : static_cast<std::uint16_t>((p[0] << 8) | p[1]);
    }
    std::optional<std::uint32_t> u32(std::size_t at) const {
        if (at > size || size - at < 4) return std::nullopt;
        const auto* p = bytes.data() + base + at;
        return little ? (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24)
                      : (std::uint32_t(p[3]) | std::uint32_t(p[2]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[0]) << 24);
    }
    // Each entry of the IFD at `at`, with the offset of its 12 bytes.
    template <typename F>
    void entries(std::size_t at, F&& each) const {
        const auto count = u16(at);
        if (!count) return;
        for (std::size_t i = 0; i < *count; ++i) {
            const std::size_t entry = at + 2 + 12 * i;
            const auto tag = u16(entry), type = u16(entry + 2);
            const auto n = u32(entry + 4);
            // A directory cut short ends the walk here; entries already handed over still count.
            // The last argument of `each` is the offset of the value field, 8 bytes into the
            // entry.
            if (!tag || !type || !n) return;
            each(*tag, *type, *n, entry + 8);
        }
    }
    std::optional<std::string> text(std::uint32_t count, std::size_t valueAt) const {
        if (count == 0 || count > 4096) return std::nullopt;
        std::size_t at = valueAt;
        // The counterpart of the layout in ifd: above four bytes the field holds an offset to the
        // text, not the text.
        if (count > 4) {
            const auto offset = u32(valueAt);
            if (!offset) return std::nullopt;
            at = *offset;
        }
        // The offset comes from the file, so the whole range is checked before the bytes are
        // copied.
        if (at > size || size - at < count) return std::nullopt;
        std::string out(reinterpret_cast<const char*>(bytes.data() + base + at), count);
        if (const auto nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
        return out;
    }
    std::optional<std::uint32_t> number(std::uint16_t type, std::uint32_t count, std::size_t valueAt) const {
        // Only single values are read; a Short widens to 32 bits.
        if (count != 1) return std::nullopt;
        if (type == Short) return u16(valueAt);
        if (type == Long) return u32(valueAt);
        return std::nullopt;
    }
};

void readExif(const Data& bytes, std::size_t start, std::size_t length, Value& out) {
    // 14 bytes are the 6-byte signature and the 8-byte TIFF header, so the index start + 6 below
    // is within the segment.
    if (length < 14 || std::memcmp(bytes.data() + start, "Exif\0\0", 6) != 0) return;
    Reader reader{bytes, start + 6, length - 6, bytes[start + 6] == 'I'};
    // The fixed 42 is read in the byte order just chosen, so a header whose order mark does not
    // fit its numbers is refused.
    if ((bytes[start + 6] != 'I' && bytes[start + 6] != 'M') || reader.u16(2) != 42) return;
    const auto first = reader.u32(4);
    if (!first) return;
    Value tiff = Value::dictionary(), exif = Value::dictionary();
    std::optional<std::uint32_t> exifAt;
    reader.entries(*first, [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::size_t valueAt) {
        const char* key = tag == Make ? "Make" : tag == Model ? "Model" : tag == Software ? "Software" : tag == DateTime ? "DateTime" : nullptr;
        if (key && type == Ascii) {
            if (auto text = reader.text(count, valueAt)) tiff[key] = *text;
        } else if (tag == Orientation) {
            if (auto n = reader.number(type, count, valueAt)) out[kOrientation] = static_cast<std::int64_t>(*n);
        } else if (tag == ExifPointer) {
            // Only noted here and followed after the walk of IFD0 is done.
            exifAt = reader.number(type, count, valueAt);
        }
    });
    // An Exif IFD that points back at IFD0 is read once, like any other.
    if (exifAt && *exifAt != *first) {
        reader.entries(*exifAt, [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::size_t valueAt) {
            if (tag == DateTimeOriginal && type == Ascii) {
                if (auto text = reader.text(count, valueAt)) exif["DateTimeOriginal"] = *text;
            } else if (tag == PixelX || tag == PixelY) {
                if (auto n = reader.number(type, count, valueAt))
                    exif[tag == PixelX ? "PixelXDimension" : "PixelYDimension"] = static_cast<std::int64_t>(*n);
            }
        });
    }
    // Empty dictionaries are not stored, so a key in `out` means that something was read for it.
    if (tiff.size() > 0) out[kTiff] = std::move(tiff);
    if (exif.size() > 0) out[kExif] = std::move(exif);
}

}  // namespace

bool write(const Bitmap& bitmap, const Value& properties, const std::filesystem::path& path, std::string* error) {
    if (!bitmap.isValid()) return fail(error, "the picture has no pixels");
    double quality = 0.9;
    if (properties.isDictionary()) {
        if (const Value* q = properties.find(kCompressionQuality); q && q->isNumber())
            quality = std::clamp(q->doubleValue(), 0.0, 1.0);
    }
    const std::string exif = exifSegment(properties);
    // A segment's 16-bit length counts its own two bytes, leaving 65535 - 2 = 65533 for the
    // contents.
    if (exif.size() > 65533) return fail(error, "the properties are too large");

    jpeg_compress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // setjmp gives 0 at first; a libjpeg error jumps back here with 1. It has to come before
    // jpeg_create_compress, the first call that can fail. Objects with destructors must not be
    // created between here and the last libjpeg call, since the jump would skip their destruction.
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return fail(error, manager.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(bitmap.width);
    info.image_height = static_cast<JDIMENSION>(bitmap.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Adding 0.5 rounds to the nearest whole number: 0.856 gives 86.1 and so 86. TRUE keeps the
    // quantisation tables within baseline limits.
    jpeg_set_quality(&info, static_cast<int>(quality * 100 + 0.5), TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra markers only after jpeg_start_compress and before the first scanline.
    if (!exif.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()), static_cast<unsigned>(exif.size()));
    const std::size_t stride = static_cast<std::size_t>(bitmap.width) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compression only reads the row. Each write advances
        // next_scanline, which both picks the row and ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(bitmap.rgb.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The file is touched only after compression has finished, so a libjpeg error leaves an
    // existing one as it was.
    const bool written = FileManager::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer), length));
    // jpeg_mem_dest allocated this buffer with malloc, and destroying the compressor does not
    // release it.
    std::free(buffer);
    return written ? true : fail(error, "the file cannot be written");
}

std::optional<Value> readProperties(const Data& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    Value out = Value::dictionary();
    bool sawFrame = false;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            // Any number of 0xFF bytes may precede a marker code, so only one byte is skipped.
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // end of image, start of scan
        // These markers stand alone, with no length field to read.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
        // The length counts its own two bytes, so less than 2 is malformed. At offset 2 a length
        // of 16 puts 14 body bytes at 6 to 19 and the next marker at 20.
        if (length < 2 || bytes.size() - (at + 2) < length) return std::nullopt;
        const std::size_t body = at + 4, bodyLength = length - 2;
        // 0xC0 to 0xCF are frame headers except for 0xC4 (Huffman tables), 0xC8 (reserved) and
        // 0xCC (arithmetic coding conditioning).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && bodyLength >= 5 && !sawFrame) {
            sawFrame = true;
            // Body byte 0 is the sample precision; height comes before width, high byte first. The
            // bytes 01 E0 02 80 mean 480 high and 640 wide.
            out["PixelHeight"] = static_cast<std::int64_t>((bytes[body + 1] << 8) | bytes[body + 2]);
            out["PixelWidth"] = static_cast<std::int64_t>((bytes[body + 3] << 8) | bytes[body + 4]);
        } else if (marker == 0xE1) {
            readExif(bytes, body, bodyLength, out);
        }
        at += 2 + length;
    }
    // Without a frame header the size is unknown, so nothing is returned even if Exif values were
    // found.
    if (!sawFrame) return std::nullopt;
    return out;
}

}  // namespace platform::assets::jpeg
