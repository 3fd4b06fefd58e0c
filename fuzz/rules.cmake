# libFuzzer target of the field encodings, search characters and input rules.
# Included from fuzz/CMakeLists.txt: include(${CMAKE_CURRENT_SOURCE_DIR}/rules.cmake)
add_executable(fuzz_rules ${CMAKE_CURRENT_LIST_DIR}/fuzz_rules.cpp)
target_compile_options(fuzz_rules PRIVATE -fsanitize=fuzzer)
target_link_options(fuzz_rules PRIVATE -fsanitize=fuzzer)
target_link_libraries(fuzz_rules PRIVATE dialmap_core)
