/*
 * Lets GoogleTest take its own options out of argv before the run.
 */
#include "engine/testing/RunTests.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

int RunTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace Engine::Testing
