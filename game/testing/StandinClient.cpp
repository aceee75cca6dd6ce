/*
 * Drives a test world's frames in real time while a server answers, and sends admin requests that
 * finish during those frames.
 */
#include "game/testing/StandinClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/net/HttpRequest.h"
#include "game/sdk/Utils.h"

namespace Kavora::Testing {

bool StandinClient::StepUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        test_->Step();
        // Gives the server real time to answer between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition met by the last frame counts even when the limit has passed.
    // `done` must therefore bear repeated calls.
    return done();
}

void StandinClient::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        test_->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

nlohmann::json StandinClient::Admin(const std::string& baseUrl, const std::string& method,
                                    const std::string& path, const std::string& body) {
    Engine::HttpRequest request(baseUrl + path, method);
    if (!body.empty()) {
        request.SetHeader("Content-Type", "application/json");
        request.SetBody(body);
    }
    Utils::Send(request);
    // Capturing by reference is fine, as StepUntil() returns before `request` goes away.
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.StatusCode(), 200) << request.Error() << " " << request.Text();
    return nlohmann::json::parse(request.Text(), nullptr, false);
}

}  // namespace Kavora::Testing
