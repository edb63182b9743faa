// Reading keys that a deployment must provide (ad unit identifiers, catalogue addresses)
// from the app's deployment configuration, whatever class holds it: anything with Has(key),
// Origin() and GetString/GetBool/GetNumber(key, fallback) will do. A missing key is an error
// naming the key, and the default is used; a file that could not be read at all is reported
// once by whoever loaded it, so its keys are not reported again one by one.
// Relies on the engine's log.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace platform::deployment {

template <class Config>
class RequiredKeys {
public:
    explicit RequiredKeys(const Config& config) : config(config) {}

    std::string String(std::string_view key, const std::string& fallback = "") const {
        if (!Present(key, "\"" + fallback + "\"")) return fallback;
        return config.GetString(key, fallback);
    }
    bool Bool(std::string_view key, bool fallback) const {
        if (!Present(key, fallback ? "true" : "false")) return fallback;
        return config.GetBool(key, fallback);
    }
    // Optional tuning values: absent is fine, a wrong type is reported by the configuration.
    double Number(std::string_view key, double fallback) const { return config.GetNumber(key, fallback); }
    bool OptionalBool(std::string_view key, bool fallback) const { return config.GetBool(key, fallback); }
    bool FileRead() const { return !config.Origin().empty(); }

private:
    bool Present(std::string_view key, const std::string& fallback) const {
        if (config.Has(key)) return true;
        if (FileRead()) {
            engine::Log::Error("Deployment configuration '" + config.Origin() + "' has no '" + std::string(key) +
                               "'; using " + fallback);
        }
        return false;
    }
    const Config& config;
};

}  // namespace platform::deployment
