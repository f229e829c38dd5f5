// Fuzz target for the '|'-delimited reply reader. Byte 0 picks the reader's flags (bit 0 empty
// field, bit 1 lenient), byte 1 seeds the order of reads; the rest is the reply. Reads go on
// until the reply is used up; every failure must be one of the reader's own exceptions, and the
// reader must never hand out more bytes than the reply holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/KXException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool emptyField = data[0] & 1;
    const bool lenient = data[0] & 2;
    std::uint32_t order = data[1] * 2654435761u + 1;
    const char* reply = reinterpret_cast<const char*>(data + 2);
    const int length = static_cast<int>(size - 2);

    ByteArrayTokenizer reader(reply, length, emptyField, lenient);
    int before = reader.remainingLength();
    int stalled = 0;  // reads that failed without consuming anything
    while (reader.hasMoreTokens() && stalled < 64) {
        order = order * 1103515245u + 12345u;
        try {
            switch ((order >> 16) % 4) {
                case 0: reader.nextString(); break;
                case 1: reader.nextInt(); break;
                case 2: {
                    ByteArrayTokenizer::Field field = reader.nextStringWithLength();
                    if (field->size() > static_cast<std::size_t>(length)) std::abort();
                    break;
                }
                case 3: {
                    ByteArrayTokenizer::Field field = reader.nextBytes(static_cast<int>((order >> 8) % 16) - 2);
                    if (field->size() > static_cast<std::size_t>(length)) std::abort();
                    break;
                }
            }
        } catch (const KXException&) {
        }
        const int remaining = reader.remainingLength();
        if (remaining < 0 || remaining > before) std::abort();
        stalled = remaining == before ? stalled + 1 : 0;
        before = remaining;
    }
    return 0;
}
