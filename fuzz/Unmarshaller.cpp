// Fuzz target for the binary reply reader. Byte 0 seeds the order of reads; the rest is the reply.
// Lengths read from the reply (as a table model would) drive readBytes and skipBytes. Every
// failure must be one of the reader's own exceptions, and the position never passes the end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::uint32_t order = data[0] * 2654435761u + 7;
    const int length = static_cast<int>(size - 1);
    Unmarshaller reader(data + 1, length);
    std::vector<unsigned char> buffer;
    while (reader.hasMoreData()) {
        order = order * 1103515245u + 12345u;
        const int before = reader.position();
        try {
            switch ((order >> 16) % 9) {
                case 0: reader.readByte(); break;
                case 1: reader.readChar(); break;
                case 2: reader.readBool(); break;
                case 3: reader.readInt(); break;
                case 4: reader.readLongLong(); break;
                case 5: reader.readDouble(); break;
                case 6: {
                    const std::string text = reader.readUTF();
                    if (text.size() > static_cast<std::size_t>(length)) std::abort();
                    break;
                }
                case 7: {
                    // A count from the data, as the table readers take them; the buffer is sized by
                    // the count, the reader checks it against what is left.
                    const int count = reader.readInt();
                    if (count > 0 && count <= (1 << 20)) {
                        buffer.resize(static_cast<std::size_t>(count));
                        reader.readBytes(buffer.data(), count);
                    } else {
                        reader.readBytes(nullptr, count <= 0 ? count : 0);
                    }
                    break;
                }
                case 8: {
                    const int count = static_cast<int>(reader.readChar());
                    if (reader.skipBytes(count) < 0) std::abort();
                    break;
                }
            }
        } catch (const IOException&) {
        }
        if (reader.position() < before || reader.position() > length) std::abort();
        if (reader.position() == before) {
            // Only a failed read of nothing or a skip of nothing stays put; make progress anyway.
            reader.skipBytes(1);
        }
    }
    return 0;
}
