// Arbitrary bytes as an INI file.
#include "FuzzRoads.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Copies the input into an array of its own; this target creates no application object itself.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    HoldOrTrap(fuzzroad::Ini(bytes));
    return 0;
}
