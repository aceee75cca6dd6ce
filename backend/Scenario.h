#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "EndpointConfig.h"

namespace BackendStandin {

// What the stand-in answers, read from a scenario file (JSON; see docs/backend.md):
//
//   token          the "Kavora-Token" value every POST must carry
//   paths          the endpoint paths that are build settings of the game: auth, remoteConfig,
//                  trackingEvent (the others are fixed)
//   endpoints      per endpoint name: {"answer": {...}, "fault": {...}}
//   configFiles    name -> configuration (JSON), served at files/config/<name>
//   proxyLinks     URL -> configuration file name, for links the proxy serves that are not the
//                  stand-in's own
//   promotions     the cross-promotion answer (an array; strings may use {base})
//   pictures       name -> picture file (relative to the scenario file), served at files/promo/<name>
struct Scenario {
    std::string token;
    std::map<std::string, std::string> paths;
    std::map<std::string, EndpointConfig> endpoints;
    std::map<std::string, std::string> configFiles;
    std::map<std::string, std::string> proxyLinks;
    nlohmann::ordered_json promotions = nlohmann::ordered_json::array();
    std::map<std::string, std::string> pictures;  // name -> bytes

    // Throws std::runtime_error naming the file and what is wrong.
    static Scenario Load(const std::filesystem::path& file);
    // Parses a scenario; relative picture paths start at `folder`.
    static Scenario Parse(const nlohmann::ordered_json& json, const std::filesystem::path& folder);

    // The path of an endpoint below the base URL (no leading "/").
    std::string PathOf(const std::string& endpoint) const;
};

}  // namespace BackendStandin
