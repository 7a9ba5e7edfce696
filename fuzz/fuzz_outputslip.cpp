// An output-slip file of any bytes: the import either takes the rows of the
// date, within the grid's capacity, leaving the file and a byte-for-byte copy,
// or refuses with a message and leaves the file where it was.
#include "FuzzSupport.h"

#include "import/OutputSlipImport.h"

#include <QDateTime>
#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytesOf(data, size);
    const QString app = FuzzSupport::freshFolder();
    const QString date = QStringLiteral("2008/04/01");
    const QString file = app + QLatin1Char('/') + OutputSlipImport::outputFolderName() + QStringLiteral("/振替伝票2008:04:01");
    FuzzSupport::writeFile(file, input);
    QDir().mkpath(app + QLatin1Char('/') + OutputSlipImport::copyFolderName());

    const int rowCount = int(size % 7) * 80;
    const OutputSlipImport::Result result = OutputSlipImport::readForDate(
        app, date, rowCount, 500, QDateTime(QDate(2008, 4, 12), QTime(9, 5, 7)), nullptr);

    if (FuzzSupport::readFile(file) != input)
        FuzzSupport::fail("the output-slip file changed");
    if (result.imported) {
        if (result.lastRow != rowCount + result.rows.size() || result.lastRow > 500)
            FuzzSupport::fail("rows taken past the grid's capacity");
        const QString copy = app + QLatin1Char('/') + OutputSlipImport::copyFolderName() + QStringLiteral("/振替伝票2008:04:01-12:957R");
        if (FuzzSupport::readFile(copy) != input)
            FuzzSupport::fail("the stamped copy is not the file");
    } else if (!result.rows.isEmpty()) {
        FuzzSupport::fail("rows came back from a refused import");
    }
    return 0;
}
