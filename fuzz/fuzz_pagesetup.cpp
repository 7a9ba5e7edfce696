// Any bytes in the page-setup file are either this program's setup, which
// formats and parses back to itself, or not its own and left alone.
#include "FuzzSupport.h"

#include "print/PageSetupFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<PageSetup> setup = PageSetupFile::parse(FuzzSupport::bytesOf(data, size));
    if (setup) {
        const std::optional<PageSetup> again = PageSetupFile::parse(PageSetupFile::format(*setup));
        if (!again || PageSetupFile::format(*again) != PageSetupFile::format(*setup))
            FuzzSupport::fail("a parsed setup does not format and parse back to itself");
    }
    return 0;
}
