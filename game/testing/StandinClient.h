#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/testing/TestWorld.h"

namespace Kavora::Testing {

// The game's side of a test against the backend stand-in, which answers in real time: the test
// world's frames run about a millisecond apart, as a phone's would, until a condition holds; and
// the stand-in's admin endpoint is asked through the engine's own HTTP client.
class StandinClient {
public:
    explicit StandinClient(Engine::Testing::TestWorld& test) : test_(&test) {}

    // Runs frames until the condition holds or `limit` of wall time has passed; whether it holds.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20));
    void StepFrames(int frames);
    // An admin request below the stand-in's base URL, expected to answer 200; its JSON answer
    // (discarded when the answer is not JSON).
    nlohmann::json Admin(const std::string& baseUrl, const std::string& method, const std::string& path,
                         const std::string& body = "");

private:
    Engine::Testing::TestWorld* test_;
};

}  // namespace Kavora::Testing
