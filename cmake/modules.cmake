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
function(regolith_test target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  # End-to-end tests run the game's program; its path is compiled in.
  target_compile_definitions(${target} PRIVATE REGOLITH_BINARY_PATH="$<TARGET_FILE:regolith>")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
