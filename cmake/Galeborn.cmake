# Build helpers. Every area of the engine layer is an object library built from the
# sources of its folder; linking an area into an executable brings in the areas it
# depends on, object by object, so the component types that register themselves in
# static initialisers are always there. galeborn_platform gathers every area into one
# static library for the game and its executables, which link it whole.

set(GALEBORN_SRC ${CMAKE_SOURCE_DIR}/src)

# galeborn_area(<name> <folder> [DEPS <areas and libraries...>])
function(galeborn_area name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(areas)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^platform_")
      list(APPEND areas ${dep})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY GALEBORN_AREA_DEPS_${name} ${areas})
  set_property(GLOBAL APPEND PROPERTY GALEBORN_AREAS ${name})
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${GALEBORN_SRC})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_property(GLOBAL PROPERTY GALEBORN_AREA_HAS_OBJECTS_${name} TRUE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${GALEBORN_SRC})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The areas an area needs, itself included, dependencies first.
function(galeborn_area_closure out name)
  get_property(deps GLOBAL PROPERTY GALEBORN_AREA_DEPS_${name})
  set(result)
  foreach(dep ${deps})
    galeborn_area_closure(sub ${dep})
    list(APPEND result ${sub})
  endforeach()
  list(APPEND result ${name})
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# galeborn_whole(<target> <static libraries...>): every occurrence is linked whole.
function(galeborn_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE ${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    endif()
  endforeach()
endfunction()

# Whether this machine lets a test run in a network namespace of its own (user namespaces).
execute_process(COMMAND unshare --user --map-root-user --net true RESULT_VARIABLE _netns_result
                OUTPUT_QUIET ERROR_QUIET)
if(_netns_result EQUAL 0)
  set(GALEBORN_NETNS ON)
else()
  set(GALEBORN_NETNS OFF)
  message(STATUS "No network namespaces here: the local-network tests run one at a time")
endif()

# galeborn_tests(<name> <folder> [DEPS <areas and libraries...>] [WHOLE <static libs...>]
#                [LOCK <resource>] [NETNS] [TIMEOUT <seconds>])
# One GoogleTest executable from <folder>/*.cpp, registered with CTest; with LOCK, no two of
# its tests (nor of another executable with the same lock) run at the same time. With
# NETNS, each test runs in a network namespace of its own (tests/support/in_netns.sh), so
# that tests broadcasting on the local network or running several game processes never
# meet; where namespaces cannot be made, the LOCK keeps them apart instead. Each test may
# take TIMEOUT seconds (300 unless given).
function(galeborn_tests name folder)
  cmake_parse_arguments(ARG "NETNS" "LOCK;TIMEOUT" "DEPS;WHOLE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${GALEBORN_SRC})
  set(libs)
  get_property(all_areas GLOBAL PROPERTY GALEBORN_AREAS)
  foreach(dep ${ARG_DEPS})
    if(dep IN_LIST all_areas)
      galeborn_area_closure(closure ${dep})
      list(APPEND libs ${closure})
    else()
      list(APPEND libs ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libs)
  target_link_libraries(${name} PRIVATE ${libs})
  galeborn_whole(${name} ${ARG_WHOLE})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GALEBORN_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
    GALEBORN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    GALEBORN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_NETNS AND GALEBORN_NETNS)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/in_netns.sh)
    set(ARG_LOCK)
  endif()
  if(ARG_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# galeborn_soname(<var> <library file>): the soname of a shared library (what the loader
# opens it by), for the libraries the game opens only when it first needs them.
function(galeborn_soname out library)
  get_filename_component(real ${library} REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${real} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${dump}")
  if(NOT result EQUAL 0 OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no soname in ${library}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
