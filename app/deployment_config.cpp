/*
 * Turns JSON text into a tree and answers typed questions about it. Load reads the file and hands
 * the text to Parse, which keeps the tree only if its top level is an object. The getters all go
 * through Lookup: an absent key gives the fallback silently, while a value of the wrong type is
 * first reported through WrongType.
 */
#include "app/deployment_config.h"

#include <fstream>
#include <sstream>

#include "engine/core/app_files.h"
#include "engine/core/log.h"

namespace app {

DeploymentConfig DeploymentConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("Deployment configuration '" + file.string() + "' couldn't be read; using the defaults");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

DeploymentConfig DeploymentConfig::Parse(std::string_view text, const std::string& origin) {
    DeploymentConfig config;
    // With exceptions off, malformed text yields a discarded value, which is tested next. Comments
    // in the file are accepted.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (parsed.is_discarded()) {
        engine::Log::Error("Deployment configuration '" + origin + "' is not valid JSON; using the defaults");
        return config;
    }
    if (!parsed.is_object()) {
        engine::Log::Error("Deployment configuration '" + origin + "' is not a JSON object; using the defaults");
        return config;
    }
    // Reached only by a valid object; the early returns leave the root an empty object and the
    // origin empty, so Lookup always has an object to start from.
    config.root = std::move(parsed);
    config.origin = origin;
    return config;
}

std::filesystem::path DeploymentConfig::DefaultFile() { return engine::InstalledPath("config/deployment.json"); }

// Walks one dotted part per turn. For "app.backgroundPictureUrl" it finds "app", then looks for
// "backgroundPictureUrl" inside it. An empty key returns the root itself, and a member whose own
// name contains a dot can't be reached.
const nlohmann::json* DeploymentConfig::Lookup(std::string_view key) const {
    const nlohmann::json* at = &root;
    while (!key.empty()) {
        const size_t dot = key.find('.');
        // Without a dot the position is npos, and substr then takes the whole remaining key.
        const std::string part(key.substr(0, dot));
        // A path that tries to go deeper than a plain value counts as absent, not as a wrong type.
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return at;
}

void DeploymentConfig::WrongType(std::string_view key, const char* wanted, const std::string& fallback) const {
    engine::Log::Warning("Deployment configuration '" + origin + "': '" + std::string(key) + "' should be " + wanted +
                         "; using the default " + fallback);
}

std::string DeploymentConfig::GetString(std::string_view key, const std::string& fallback) const {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    // An explicit null in the file is a found value, so it gets the warning as well as the
    // fallback.
    if (!value->is_string()) {
        WrongType(key, "a string", "\"" + fallback + "\"");
        return fallback;
    }
    return value->get<std::string>();
}

int DeploymentConfig::GetInt(std::string_view key, int fallback) const {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    // Tests how the number is stored: 3 passes, 3.0 is a floating-point value and gives the
    // fallback.
    if (!value->is_number_integer()) {
        WrongType(key, "a whole number", std::to_string(fallback));
        return fallback;
    }
    return value->get<int>();
}

double DeploymentConfig::GetNumber(std::string_view key, double fallback) const {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    // Accepts whole numbers and fractions alike, so 3 and 0.5 both pass.
    if (!value->is_number()) {
        WrongType(key, "a number", std::to_string(fallback));
        return fallback;
    }
    return value->get<double>();
}

bool DeploymentConfig::GetBool(std::string_view key, bool fallback) const {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        WrongType(key, "true or false", fallback ? "true" : "false");
        return fallback;
    }
    return value->get<bool>();
}

std::vector<std::string> DeploymentConfig::GetStringList(std::string_view key) const {
    const nlohmann::json* value = Lookup(key);
    if (!value) return {};
    bool allStrings = value->is_array();
    if (allStrings) {
        // One item that isn't a string rejects the whole list; an empty array passes and returns
        // an empty list without a warning.
        for (const auto& item : *value) allStrings = allStrings && item.is_string();
    }
    if (!allStrings) {
        WrongType(key, "a list of strings", "(empty list)");
        return {};
    }
    return value->get<std::vector<std::string>>();
}

}  // namespace app
