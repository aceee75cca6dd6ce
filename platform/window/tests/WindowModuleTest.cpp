#include "platform/window/WindowModule.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/CapturedLog.h"
#include "engine/testing/TemporaryFolder.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// The C library's file: a shared object that is no window module.
fs::path SystemLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&std::puts), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

TEST(WindowModuleTest, FindsTheModuleInTheRunningProgramsFolder) {
    const fs::path module = WindowModule::Beside("somewhere/else/puzzle-parade");
    EXPECT_EQ(module.filename(), WindowModule::kFileName);
    EXPECT_EQ(module.parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

// A module that cannot be used is logged with its file and answered by no back end (the program
// then runs headless), whatever is wrong with it.
TEST(WindowModuleTest, AModuleThatCannotBeUsedGivesNoBackEndAndIsLogged) {
    const Engine::Testing::TemporaryFolder folder;
    std::ofstream(folder / "text.so") << "not a shared object\n";
    const fs::path library = SystemLibrary();
    ASSERT_FALSE(library.empty());
    const struct {
        fs::path module;
        std::string error;
    } cases[] = {
        {folder / "missing.so", "does not load"},
        {folder / "text.so", "does not load"},
        {library, std::string("has no ") + WindowModule::kEntryPoint},
    };
    for (const auto& [module, error] : cases) {
        SCOPED_TRACE(module.string());
        const Engine::Testing::CapturedLog log;
        EXPECT_EQ(WindowModule::OpenFrom({}, module), nullptr);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].message.find(error), std::string::npos) << log.Errors()[0].message;
        EXPECT_EQ(log.Errors()[0].context, module.string());
    }
}

#if defined(PP_WINDOW_MODULE)
// The module as built opens the SDL back end through the loader (offscreen here, no sound).
TEST(WindowModuleTest, TheBuiltModuleOpensAWindowBackEnd) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto backEnd = WindowModule::OpenFrom({.sound = false}, PP_WINDOW_MODULE);
    ASSERT_NE(backEnd, nullptr);
    EXPECT_TRUE(backEnd->Offscreen());
}
#endif

}  // namespace
}  // namespace Desktop
