// The save reader: any bytes are read or refused with SaveFormatError; a record it accepts is
// written and read back equal, so a save that loads can always be saved again.
#include "DataToSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DataToSave record;
    try {
        record = DataToSave::FromJson(text);
    } catch (const SaveFormatError&) {
        return 0;
    }
    if (!(DataToSave::FromJson(record.ToJson()) == record)) {
        std::abort();
    }
    return 0;
}
