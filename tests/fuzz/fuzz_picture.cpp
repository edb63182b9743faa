// Picture bytes as a download delivers them, decoded as the web client does.
#include <cstddef>
#include <cstdint>

#include "engine/web/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::web::ImageDecodeResult result = engine::web::DecodeImage({data, size});
    if (result.error.empty() && (result.image.width <= 0 || result.image.height <= 0)) __builtin_trap();
    return 0;
}
