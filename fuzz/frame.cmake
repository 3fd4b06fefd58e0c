# fuzz_frame: the device link's frame parser and message decoders (no widgets).
# Included from fuzz/CMakeLists.txt.
add_executable(fuzz_frame ${CMAKE_CURRENT_LIST_DIR}/fuzz_frame.cpp)
target_link_libraries(fuzz_frame PRIVATE dialmap_link)
target_compile_options(fuzz_frame PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_frame PRIVATE -fsanitize=fuzzer,address,undefined)
target_compile_options(dialmap_link PRIVATE -fsanitize=fuzzer-no-link)
