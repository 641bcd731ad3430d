# Linux: the test backend, unit tests, the end-to-end suite, fuzzing and the tools.
enable_testing()
find_package(GTest REQUIRED)

# The test backend and the services' fakes: the platform the unit tests plug in.
velmora_layer(velmora_testing sys/testing velmora_forms velmora_services)
target_compile_definitions(velmora_testing PRIVATE VELMORA_SKIN_DIR="${CMAKE_SOURCE_DIR}/ui/skin")
find_package(Threads REQUIRED)
target_link_libraries(velmora_testing PUBLIC Threads::Threads)

velmora_sources(UNIT_TEST_SOURCES tests/unit)
add_executable(velmora_tests ${UNIT_TEST_SOURCES})
target_link_libraries(velmora_tests PRIVATE velmora_ui velmora_testing GTest::gtest GTest::gtest_main)
# The decoders' tests make their pictures with the same libraries' encoders;
# giflib also reads back what the GIF writer makes: a decoder that is not ours.
target_link_libraries(velmora_tests PRIVATE velmora_jpeg velmora_png velmora_gif velmora_lcms2)
include(GoogleTest)
gtest_discover_tests(velmora_tests DISCOVERY_MODE PRE_TEST)

# The sanitized build is for the unit tests alone; the rest runs once, in "native".
if(VELMORA_SANITIZE)
    return()
endif()

foreach(extra tools/skin tests/skin tests/fuzz tests/e2e tests/bench tests/imports tests/wiring tests/layers)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${extra}/CMakeLists.txt)
        add_subdirectory(${extra})
    endif()
endforeach()
