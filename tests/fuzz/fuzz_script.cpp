// Automation scripts: any text parses into steps or into line-numbered errors.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/driver/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
