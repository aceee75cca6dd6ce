/*
 * Checks that file URLs inside the built-in folder are served through HttpClient like any other
 * request, and that the refused cases end as network errors. The fixture writes a content folder
 * with one binary file, puts a second file beside that folder, and tells the world which folder is
 * built in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/DataFolders.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

// Built-in files are read through the request API, whatever network transport is in use.
class FileRequestTest : public ::testing::Test {
protected:
    FileRequestTest() {
        std::filesystem::create_directories(builtIn / "Config dir");
        // The explicit length keeps the leading NUL, which would otherwise end the string at zero
        // characters. The temporary stream closes at the end of the statement, so the bytes are
        // written out before a test reads them.
        std::ofstream(builtIn / "Config dir" / "data.bin", std::ios::binary) << std::string("\x00\x01zz", 4);
        std::ofstream(folder / "secret.txt") << "outside";
        world.Folders().SetBuiltIn(builtIn);
    }

    HttpRequest Get(const std::string& url, const std::string& method = "GET") {
        HttpRequest request(url, method);
        HttpClient::Of(world).Send(request);
        test.Step();
        return request;
    }

    TemporaryFolder folder;
    std::filesystem::path builtIn = folder / "content";
    TestWorld test;
    World& world = test.GetWorld();
};

TEST_F(FileRequestTest, ReadsAFileOfTheBuiltInFolderAtTheNextFrame) {
    HttpRequest request(DataFolders::FileUrl(builtIn / "Config dir" / "data.bin"));
    HttpClient::Of(world).Send(request);
    EXPECT_FALSE(request.IsDone());
    test.Step();
    ASSERT_TRUE(request.IsDone());
    EXPECT_FALSE(request.IsNetworkError());
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.Text(), std::string("\x00\x01zz", 4));
}

TEST_F(FileRequestTest, MissingForeignOrWrittenFilesAreNetworkErrors) {
    const std::string base = world.Folders().BuiltInUrl();
    const std::vector<HttpRequest> failures = [&] {
        std::vector<HttpRequest> list;
        list.push_back(Get(base + "/Config%20dir/missing.bin"));
        // This file does exist, one level above the content folder, so the failure comes from
        // leaving the folder, not from a missing file.
        list.push_back(Get(base + "/../secret.txt"));
        list.push_back(Get(DataFolders::FileUrl(folder / "secret.txt")));
        list.push_back(Get(base + "/Config%20dir"));
        // The path is the readable one from the first test; only the method differs.
        list.push_back(Get(base + "/Config%20dir/data.bin", "POST"));
        return list;
    }();
    for (const HttpRequest& request : failures) {
        SCOPED_TRACE(request.Url());
        EXPECT_TRUE(request.IsDone());
        EXPECT_TRUE(request.IsNetworkError());
        EXPECT_EQ(request.Text(), "");
    }
}

}  // namespace
}  // namespace Engine::Testing
