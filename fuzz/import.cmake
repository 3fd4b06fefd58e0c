# libFuzzer targets of the import readers (CSV, address text and vCard files).
# Included from fuzz/CMakeLists.txt: include(${CMAKE_CURRENT_SOURCE_DIR}/import.cmake)
foreach(name csv_import address_import vcard_import)
    add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/fuzz_${name}.cpp)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE dialmap_core)
endforeach()
