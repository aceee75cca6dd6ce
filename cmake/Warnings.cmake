# Warning flags shared by every target of the project.
add_library(pp_warnings INTERFACE)
target_compile_options(pp_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wnull-dereference
    -Wformat=2 -Wimplicit-fallthrough)
if(PP_WARNINGS_AS_ERRORS)
    target_compile_options(pp_warnings INTERFACE -Werror)
    # GCC 12's optimiser reports these inside the standard library's string and vector code at -O2
    # (false positives of its flow analysis); they stay warnings, not errors.
    target_compile_options(pp_warnings INTERFACE
        $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds
                                      -Wno-error=null-dereference>)
endif()

# Adds a GoogleTest executable whose cases are registered with ctest one by one. Its sources
# include the suite's main, which registers the types the suite links and runs the tests
# (Engine::Testing::RunTests).
function(pp_add_test_suite name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE pp_testing GTest::gmock GTest::gtest pp_warnings)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
