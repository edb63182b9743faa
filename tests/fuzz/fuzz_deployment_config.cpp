// The deployment configuration: any text gives a configuration (defaults where it is wrong).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/deployment_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::DeploymentConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    return 0;
}
