#include "game/testing/StandinFixture.h"

#include "engine/crypto/Base64.h"

namespace Kavora::Testing {

// `test` is declared before `standin`, so its data folder exists when the database path is built.
StandinFixture::StandinFixture(const std::string& token)
    : standin(test.DataFolder() / "standin.sqlite", token) {
    // The settings carry the URL in Base64, while Admin() uses it plain.
    gameInfo.apiURL = Engine::Base64::Encode(standin.BaseUrl());
    gameInfo.kavoraToken = token;
}

nlohmann::json StandinFixture::Admin(const std::string& method, const std::string& path,
                                     const std::string& body) {
    return client.Admin(standin.BaseUrl(), method, path, body);
}

nlohmann::json StandinFixture::Received(const std::string& endpoint) {
    return Admin("GET", "admin/requests?endpoint=" + endpoint);
}

void StandinFixture::Forget() {
    Admin("DELETE", "admin/requests");
}

}  // namespace Kavora::Testing
