// A print queue of any bytes: marking a date never changes the file's size,
// changes at most the ten date bytes of one record, and leaves a file it
// cannot read as it was.
#include "FuzzSupport.h"

#include "print/PrintQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytesOf(data, size);
    const QString dataFolder = FuzzSupport::freshFolder();
    const QString file = dataFolder + QLatin1Char('/') + PrintQueue::fileName();
    FuzzSupport::writeFile(file, input);

    const PrintQueue::Result result = PrintQueue::markPrinted(dataFolder, QStringLiteral("2001/09/03"));

    const QByteArray after = FuzzSupport::readFile(file);
    if (after.size() != input.size())
        FuzzSupport::fail("marking changed the size of the queue");
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (after.at(i) != input.at(i)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (result.outcome != PrintQueue::Outcome::Marked && first >= 0)
        FuzzSupport::fail("the queue changed although no date was marked");
    if (first >= 0 && last - first >= 10)
        FuzzSupport::fail("marking changed more than one date");
    return 0;
}
