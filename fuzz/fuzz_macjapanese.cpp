// Every byte sequence that decodes without a replacement character encodes
// back to the same bytes; any text that encodes decodes back to text that
// encodes to the same bytes again.
#include "FuzzSupport.h"

#include "platform/MacJapanese.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const QString text = MacJapanese::decode(bytes);
    if (!text.contains(QChar(0xFFFD))) {
        bool ok = false;
        if (MacJapanese::encode(text, &ok) != bytes || !ok)
            FuzzSupport::fail("decode then encode changed the bytes");
    }

    const QString typed = QString::fromUtf8(bytes);
    bool ok = false;
    const QByteArray encoded = MacJapanese::encode(typed, &ok);
    if (MacJapanese::encode(MacJapanese::decode(encoded)) != encoded)
        FuzzSupport::fail("encoded text did not survive a decode");
    if (ok != MacJapanese::canEncode(typed))
        FuzzSupport::fail("encode and canEncode disagree");
    if (MacJapanese::byteLength(typed) < 0 || MacJapanese::leftBytes(typed, 7).size() > typed.size())
        FuzzSupport::fail("byte measures out of range");
    return 0;
}
