# One static library per source folder: a folder is one module, its .cpp files are globbed,
# so adding a file needs no edit here. Headers are included as "core/math/vec3.h" etc.
function(regolith_module target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# One test executable per test folder, every TEST registered with CTest on its own.
#   regolith_test(test_x tests/x lib1 lib2 ... [LOCK resource])
# LOCK keeps the folder's tests from running at the same time as other tests holding the same
# lock (the window tests share one display, where a window opening elsewhere steals focus).
function(regolith_test target dir)
  cmake_parse_arguments(ARG "" "LOCK" "" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
  # End-to-end tests run the game's program; its path is compiled in.
  target_compile_definitions(${target} PRIVATE REGOLITH_BINARY_PATH="$<TARGET_FILE:regolith>")
  if(ARG_LOCK)
    # Under the address sanitizer the system's OpenGL and D-Bus libraries leave allocations
    # behind at exit that no suppression can name, so these tests skip the leak check.
    set(env "")
    if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
      set(env ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES RESOURCE_LOCK ${ARG_LOCK} ${env})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
