# libFuzzer programs, one per reader of outside input (app/fuzz_entries.h). Built only with
# -DTRIMVALE_FUZZ=ON and clang (scripts/fuzz does both); the whole tree is then instrumented.
foreach(target scene template level_table build_plan scenario moment store look_table)
  add_executable(fuzz_${target} ${CMAKE_SOURCE_DIR}/fuzz/fuzz_main.cpp)
  target_compile_definitions(fuzz_${target} PRIVATE TRIMVALE_FUZZ_TARGET="${target}")
  target_link_libraries(fuzz_${target} PRIVATE trimvale_app)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
