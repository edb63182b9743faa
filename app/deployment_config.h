// The deployment configuration: addresses, ad unit identifiers and links that differ between
// builds, read once at start-up from a JSON file. Keys are dotted paths into the JSON object
// ("app.backgroundPictureUrl"). A missing file or key gives the caller's default; a key of the
// wrong type is logged, naming the key, and also gives the default. Components reach it as an
// engine subsystem: engine.GetSubsystem<app::DeploymentConfig>(). Relies on nlohmann-json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/subsystem.h"

namespace app {

class DeploymentConfig : public engine::Subsystem {
public:
    // An empty configuration: every getter returns its default.
    DeploymentConfig() = default;
    // Reads `file`; an unreadable or malformed file is logged and leaves the configuration empty.
    static DeploymentConfig Load(const std::filesystem::path& file);
    // Parses JSON text; `origin` names it in log lines.
    static DeploymentConfig Parse(std::string_view text, const std::string& origin);
    // config/deployment.json beside the executable if it is there, else the source tree's.
    static std::filesystem::path DefaultFile();

    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    double GetNumber(std::string_view key, double fallback = 0.0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::vector<std::string> GetStringList(std::string_view key) const;
    bool Has(std::string_view key) const { return Lookup(key) != nullptr; }

    // Where the values came from ("" when none were read).
    const std::string& Origin() const { return origin; }

private:
    const nlohmann::json* Lookup(std::string_view key) const;
    void WrongType(std::string_view key, const char* wanted, const std::string& fallback) const;

    nlohmann::json root = nlohmann::json::object();
    std::string origin;
};

}  // namespace app
