#include "engine/web/download.h"

#include <algorithm>

#include "engine/web/web_client.h"

namespace engine::web {
namespace {
// Without an announced length, progress is received / (received + this): half way here.
constexpr double kUnknownLengthHalfway = 256.0 * 1024.0;
}  // namespace

Download::~Download() { Dispose(); }

float Download::Progress() const {
    if (done) return 1.0f;
    const auto bytes = static_cast<double>(received);
    if (expected) {
        if (*expected == 0) return 0.0f;
        return static_cast<float>(std::min(1.0, bytes / static_cast<double>(*expected)));
    }
    return static_cast<float>(bytes / (bytes + kUnknownLengthHalfway));
}

void Download::Dispose() {
    if (client != nullptr) client->End(*transfer, kCancelled, false);
}

}  // namespace engine::web
