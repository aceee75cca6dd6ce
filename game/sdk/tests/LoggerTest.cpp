/*
 * Checks how Logger builds a line from tag, id and message, which levels print, and how a context
 * is recorded. Lines go to the current world's log, where the tests read them. The id comes from a
 * provider held in static state, so the fixture saves it, starts each test with none and puts it
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/Logger.h"

namespace Kavora {
namespace {

using Engine::LogLevel;

class LoggerTest : public ::testing::Test {
protected:
    // The initialiser saves the provider before the body clears it; the other order would lose it.
    LoggerTest() : programProvider_(Logger::GetKvuidProvider()) { Logger::SetKvuidProvider({}); }
    ~LoggerTest() override { Logger::SetKvuidProvider(programProvider_); }

    Engine::Testing::TestWorld test;

private:
    std::function<std::string()> programProvider_;
};

TEST_F(LoggerTest, ImportantAndErrorWriteTagThenIdThenMessage) {
    Logger::Important("Cannot send event when you're offline");
    Logger::SetKvuidProvider([] { return std::string("ab12"); });
    // The provider was replaced after the first line, so the id is looked up at each call.
    Logger::Error("Cannot send event when you're offline", "[Tracking]");
    Logger::SetKvuidProvider([] { return std::string(); });
    Logger::Important("no id", "[T]");

    const auto& logs = test.Logs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].level, LogLevel::Info);
    EXPECT_EQ(logs[0].message, "[Kavora]Cannot send event when you're offline");
    EXPECT_EQ(logs[1].level, LogLevel::Error);
    EXPECT_EQ(logs[1].message, "[Tracking][ab12]Cannot send event when you're offline");
    // An empty id leaves out its brackets too, just as having no provider does.
    EXPECT_EQ(logs[2].message, "[T]no id");
}

TEST_F(LoggerTest, InfoAndWarningPrintNothingAndDoNotAskForTheId) {
    int asked = 0;
    Logger::SetKvuidProvider([&] {
        ++asked;
        return std::string("ab12");
    });
    Logger::Info("quiet");
    Logger::Warning("quiet", "[Tag]", "context");
    EXPECT_TRUE(test.Logs().empty());
    EXPECT_EQ(asked, 0);
}

TEST_F(LoggerTest, ContextIsAttachedToTheEntry) {
    Engine::SceneObject& object = test.GetWorld().CreateObject("Tracker");
    Logger::Error("a", "[K]", &object);
    Logger::Important("b", "[K]", "save.bin");
    Logger::Important("c", "[K]", nullptr);
    const auto& logs = test.Logs();
    ASSERT_EQ(logs.size(), 3u);
    // A scene object is recorded by its name, text as it stands, and a null pointer as empty.
    EXPECT_EQ(logs[0].context, "Tracker");
    EXPECT_EQ(logs[1].context, "save.bin");
    EXPECT_EQ(logs[2].context, "");
}

TEST_F(LoggerTest, AFailingIdProviderNeverFailsTheCaller) {
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void, which does not fit the provider's type.
    Logger::SetKvuidProvider([]() -> std::string { throw std::runtime_error("no device"); });
    EXPECT_NO_THROW(Logger::Error("lost"));
    EXPECT_NO_THROW(Logger::Important("lost"));
}

}  // namespace
}  // namespace Kavora
