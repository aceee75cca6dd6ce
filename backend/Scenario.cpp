/*
 * Builds the tables that the server answers from out of a scenario's JSON. Load reads the file and
 * hands the parsed value to Parse, which starts from defaults and lays the scenario's own settings
 * over them, so a setting left out keeps its default. Problems travel up as exceptions, and the
 * outer levels put the endpoint or the file name in front of the message. PathOf then joins the
 * configurable paths with the fixed ones.
 */
#include "Scenario.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace BackendStandin {
namespace {

// Answers of a scenario that does not give its own.
std::map<std::string, EndpointConfig> DefaultEndpoints() {
    std::map<std::string, EndpointConfig> endpoints;
    for (const std::string& name : EndpointNames()) {
        endpoints[name] = EndpointConfig{};
    }
    // The inner {kvuid} stays as plain text here; the server fills it in for each request.
    endpoints["auth"].answer.body = R"({"kvuid":"{kvuid}"})";
    for (const char* name : {"trackingEvent", "trackingXpromo", "trackingImpression", "pushRegistration"}) {
        endpoints[name].answer.body = R"({"status":"ok"})";
    }
    endpoints["trackingLink"].answer.body = "";
    endpoints["trackingLink"].answer.contentType = "text/plain";
    return endpoints;
}

// `what` serves only the messages: a number at key "auth" under "paths" is reported as
// "paths.auth".
std::map<std::string, std::string> StringMap(const nlohmann::ordered_json& json, const char* what) {
    if (!json.is_object()) {
        throw std::runtime_error(std::string("\"") + what + "\" must be an object");
    }
    std::map<std::string, std::string> map;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            throw std::runtime_error(std::string("\"") + what + "." + key + "\" must be a string");
        }
        map[key] = value.get<std::string>();
    }
    return map;
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode matters because pictures are read through here too and must keep their exact
    // bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Scenario Scenario::Load(const std::filesystem::path& file) {
    const std::string text = ReadFile(file);
    // With exceptions turned off, text that does not parse comes back as a discarded value, which
    // is tested next.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        throw std::runtime_error(file.string() + ": not valid JSON");
    }
    try {
        return Parse(json, file.parent_path());
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// The order of the steps counts: the default remoteConfig answer depends on configFiles, and
// "endpoints" comes after both so that it can override them.
Scenario Scenario::Parse(const nlohmann::ordered_json& json, const std::filesystem::path& folder) {
    if (!json.is_object()) {
        throw std::runtime_error("a scenario is one JSON object");
    }
    Scenario scenario;
    // A missing token gives an empty string, while one that is not a string makes the JSON library
    // throw.
    scenario.token = json.value("token", std::string());
    // These defaults are also the list of names that "paths" may set.
    scenario.paths = {
        {"auth", "player/auth"}, {"remoteConfig", "game/config"}, {"trackingEvent", "tracking/event"}};
    if (json.contains("paths")) {
        for (const auto& [name, path] : StringMap(json.at("paths"), "paths")) {
            if (!scenario.paths.contains(name)) {
                throw std::runtime_error("\"paths\" sets only auth, remoteConfig and trackingEvent, not " +
                                         name);
            }
            // Paths are kept without a leading slash because the base URL ends in one and request
            // paths are compared without it: "/my/auth" becomes "my/auth".
            scenario.paths[name] = path.starts_with('/') ? path.substr(1) : path;
        }
    }
    scenario.endpoints = DefaultEndpoints();
    if (json.contains("configFiles")) {
        for (const auto& [name, config] : json.at("configFiles").items()) {
            scenario.configFiles[name] = config.dump();
        }
    }
    if (!scenario.configFiles.empty()) {
        // The map is sorted, so the first name alphabetically is used, not the first in the file:
        // with "b" and "a" the message ends in files/config/a. The prefix must agree with
        // PathOf("configFile").
        scenario.endpoints["remoteConfig"].answer.body =
            nlohmann::ordered_json{{"message", "{base}files/config/" + scenario.configFiles.begin()->first}}
                .dump();
    }
    if (json.contains("endpoints")) {
        const auto& endpoints = json.at("endpoints");
        if (!endpoints.is_object()) {
            throw std::runtime_error("\"endpoints\" must be an object");
        }
        for (const auto& [name, config] : endpoints.items()) {
            if (!IsEndpointName(name)) {
                throw std::runtime_error("unknown endpoint \"" + name + "\"");
            }
            try {
                // The parser is handed the entry built so far, which already holds the default
                // answer.
                scenario.endpoints[name] = ParseEndpointConfig(config, scenario.endpoints[name]);
            } catch (const std::exception& e) {
                throw std::runtime_error("endpoint " + name + ": " + e.what());
            }
        }
    }
    if (json.contains("proxyLinks")) {
        scenario.proxyLinks = StringMap(json.at("proxyLinks"), "proxyLinks");
    }
    if (json.contains("promotions")) {
        scenario.promotions = json.at("promotions");
        if (!scenario.promotions.is_array()) {
            throw std::runtime_error("\"promotions\" must be an array");
        }
    }
    if (json.contains("pictures")) {
        for (const auto& [name, file] : StringMap(json.at("pictures"), "pictures")) {
            const std::filesystem::path path(file);
            // Pictures are loaded up front, so a missing file fails the loading of the scenario
            // and not a later request.
            scenario.pictures[name] = ReadFile(path.is_absolute() ? path : folder / path);
        }
    }
    return scenario;
}

// Looks in the configurable paths first, then in the fixed ones, and returns an empty string for
// an unknown name. The fixed paths that end in a slash are prefixes, followed by a name or further
// text.
std::string Scenario::PathOf(const std::string& endpoint) const {
    if (const auto found = paths.find(endpoint); found != paths.end()) {
        return found->second;
    }
    static const std::map<std::string, std::string> fixed = {
        {"trackingXpromo", "tracking/xpromo"},
        {"trackingImpression", "tracking/impression"},
        {"pushRegistration", "player/push/registration"},
        {"promoFetch", "player/promo/fetch/v2"},
        {"proxy", "game/proxy"},
        {"configFile", "files/config/"},
        {"promoPicture", "files/promo/"},
        {"trackingLink", "track/"},
    };
    const auto found = fixed.find(endpoint);
    return found == fixed.end() ? std::string() : found->second;
}

}  // namespace BackendStandin
