#pragma once

namespace Engine::Testing {

// What a suite's main does once it has registered the types the suite links and picked its test
// worlds' back end: reads GoogleTest's options and runs the tests.
int RunTests(int argc, char** argv);

}  // namespace Engine::Testing
