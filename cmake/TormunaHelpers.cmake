# add_subdirectory for each listed child of BASE that has a CMakeLists.txt.
function(tormuna_add_subdirs base)
  foreach(child IN LISTS ARGN)
    if(child STREQUAL ".")
      set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${base}")
    else()
      set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${base}/${child}")
    endif()
    if(EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()

# tormuna_test(NAME src... LIBS lib...): one GoogleTest program, registered with ctest.
function(tormuna_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tormuna_bench(NAME src... LIBS lib...): one Google Benchmark program.
function(tormuna_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  add_executable(${name} ${B_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
