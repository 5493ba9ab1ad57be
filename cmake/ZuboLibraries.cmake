# Every library of the project, lowest layer last. Programs and tests link them as one group that
# the linker rescans, so a library may call into any other without a declared cycle.
set(ZUBO_ALL_LIBRARIES
  clock_app
  framework_shell framework_objects framework_graphics framework_gdi framework_input framework_support
  platform_runtime platform_wayland platform_sdl platform_window platform_terminal platform_picture platform_gx platform_gdi platform_sound platform_system
  platform_time platform_files platform_headless platform_core)
if(NOT ZUBO_HOST_LIBRARIES)
  list(REMOVE_ITEM ZUBO_ALL_LIBRARIES platform_sdl platform_wayland platform_terminal)
  list(APPEND ZUBO_ALL_LIBRARIES platform_without_host)
endif()
# The sources that need a host library, left out of their folders' libraries when there are none.
set(ZUBO_HOST_LIBRARY_SOURCES gdi/system_font.cpp sound/wav_sound.cpp picture/png_writer.cpp)

# One static library per source folder: its .cpp files, globbed, so that a new file needs no edit here.
function(zubo_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT ZUBO_HOST_LIBRARIES)
    foreach(source ${ZUBO_HOST_LIBRARY_SOURCES})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endforeach()
  endif()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# Links target with the given project libraries (all of them when none are given) as one group.
function(zubo_link target)
  set(libraries ${ARGN})
  if(NOT libraries)
    set(libraries ${ZUBO_ALL_LIBRARIES})
  endif()
  list(JOIN libraries "," joined)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  foreach(library ${libraries})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# A GoogleTest program from the .cpp files of the calling test folder, registered with CTest, linked
# with the given project libraries (all of them when none are given); the test properties after
# PROPERTIES (a label, a longer timeout) apply to each of its tests. Tests run on the headless
# backend, each on a fresh device of its own (tests/support/fresh_device_main.cpp);
# ZUBO_SOURCE_DIR and ZUBO_BINARY_DIR locate fixtures and programs.
function(zubo_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "" PROPERTIES)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/fresh_device_main.cpp)
  zubo_link(${name} ${test_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest)
  set_property(GLOBAL APPEND PROPERTY ZUBO_TEST_PROGRAMS ${name})
  target_compile_definitions(${name} PRIVATE
    ZUBO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZUBO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # A cross build's tests start its programs under the emulator that runs the tests themselves.
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    target_compile_definitions(${name} PRIVATE ZUBO_TEST_EMULATOR="${emulator}")
  endif()
  include(GoogleTest)
  if(test_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${test_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
