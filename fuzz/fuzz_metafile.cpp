// Arbitrary bytes as a metafile of both kinds, read and drawn.
#include "FuzzRoads.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    HoldOrTrap(fuzzroad::Metafile(bytes));
    return 0;
}
