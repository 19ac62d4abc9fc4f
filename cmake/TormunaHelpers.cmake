# add_subdirectory for each listed child of BASE ("." for BASE itself). A
# listed folder without a CMakeLists.txt is a mistake in the list, not an area
# still to come: the configure stops there.
function(tormuna_add_subdirs base)
  foreach(child IN LISTS ARGN)
    if(child STREQUAL ".")
      set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${base}")
    else()
      set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${base}/${child}")
    endif()
    if(NOT EXISTS "${dir}/CMakeLists.txt")
      file(RELATIVE_PATH listed "${PROJECT_SOURCE_DIR}" "${dir}")
      message(FATAL_ERROR "tormuna_add_subdirs: ${listed} has no CMakeLists.txt")
    endif()
    add_subdirectory("${dir}")
  endforeach()
endfunction()

# tormuna_test(NAME [QT] src... LIBS lib...): one GoogleTest program, registered with ctest,
# with the shared test support. QT: the program's main makes its one Qt application object.
function(tormuna_test name)
  cmake_parse_arguments(T "QT" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  if(T_QT)
    set(main tormuna_test_qt_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} tormuna_test_support GTest::gtest ${main})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tormuna_bench(NAME [QT] src... LIBS lib...): one Google Benchmark program.
# QT: the program's main makes its one Qt application object.
function(tormuna_bench name)
  cmake_parse_arguments(B "QT" "" "LIBS" ${ARGN})
  add_executable(${name} ${B_UNPARSED_ARGUMENTS})
  if(B_QT)
    set(main tormuna_bench_qt_main)
  else()
    set(main benchmark::benchmark_main)
  endif()
  target_link_libraries(${name} PRIVATE ${B_LIBS} tormuna_test_support benchmark::benchmark ${main})
endfunction()
