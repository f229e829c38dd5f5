# Helpers that give every library and test executable the same shape.
#
#   kxa_library(NAME [EXCLUDE dir...] DEPS dep...)
#                                      a library (static; shared with KXA_SHARED_LIBS) of every
#                                      .cpp in the calling folder (sub-folders included, but not
#                                      the EXCLUDE ones, which build as libraries of their own),
#                                      unity-built, with the shared PCH; recorded as the owner of
#                                      its folder for the include check (cmake/IncludeOwners.cmake).
#   kxa_data_library(NAME [EXCLUDE dir...] DEPS dep...)
#                                      the same, for a library of the data layer: configuration
#                                      fails when its link closure holds a screen library
#                                      (cmake/Layers.cmake). Every kxa_<name>_data is checked so,
#                                      whichever of the two made it.
#   kxa_test(NAME [EXCLUDE dir...] DEPS dep... [SPLIT suite...] [LONG suite...])
#                                      a GoogleTest executable of every .cpp in the calling folder
#                                      (sub-folders included, but not the EXCLUDE ones, which have
#                                      test executables of their own), unity-built in batches of
#                                      KXA_TEST_UNITY_BATCH_SIZE sources, one CTest test per suite
#                                      (SPLIT suites: one per case; LONG suites may take 25
#                                      minutes instead of the run's default time-out).

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeOwners.cmake)

add_library(kxa_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_precompile_headers(kxa_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
target_link_libraries(kxa_pch PUBLIC PkgConfig::JSONCPP)

function(kxa_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    # A folder whose first class is still to come builds as an empty library.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  endif()
  # The test support and harness stay static: they link GoogleTest's static archives, which must
  # not be copied into a shared library and a program both.
  set(kind STATIC)
  if(KXA_SHARED_LIBS AND NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/testing/(support|harness)$")
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM kxa_pch)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KXA_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  if(name MATCHES "_data$")
    kxa_refuse_screen_layer(${name})
  endif()
  kxa_include_owner(${name})
endfunction()

function(kxa_data_library name)
  kxa_library(${name} ${ARGN})
  if(NOT name MATCHES "_data$")
    kxa_refuse_screen_layer(${name})
  endif()
endfunction()

function(kxa_test name)
  cmake_parse_arguments(ARG "LABEL_LAYOUT" "" "DEPS;SPLIT;EXCLUDE;LONG" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kxa_testsupport GTest::gmock GTest::gtest)
  target_precompile_headers(${name} REUSE_FROM kxa_pch)
  # Test sources compiled one by one generate the same inline functions and template instances
  # (GoogleTest's, the fixtures', the screens') again in every unit: batched, each batch generates
  # them once. The sources of a batch share one translation unit, so their file-local helpers
  # (anonymous namespaces, statics, using-directives) must not clash: docs/ARCHITECTURE.md, Build.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KXA_UNITY} UNITY_BUILD_BATCH_SIZE ${KXA_TEST_UNITY_BATCH_SIZE})
  # One CTest test per GoogleTest suite (cmake/KxaTestSuites.cmake, listed when CTest starts);
  # the suites named by SPLIT run one process per case. Screenshots for people go to
  # build/<preset>/test-output.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  set(environment "KXA_RESOURCES=${PROJECT_SOURCE_DIR}/resources;KXA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
  # LABEL_LAYOUT: every picture the suite saves is also checked for labels laid out too narrow,
  # over a neighbour, past an edge or flush against a side (testing/harness/CutLabelFinder.h).
  if(ARG_LABEL_LAYOUT)
    string(APPEND environment ";KXA_LABEL_LAYOUT=all")
  endif()
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(KXA_SUITES_EXE [==[$<TARGET_FILE:${name}>]==])
set(KXA_SUITES_NAME [==[${name}]==])
set(KXA_SUITES_INCLUDE [==[${include_file}]==])
set(KXA_SUITES_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
set(KXA_SUITES_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(KXA_SUITES_ENV [==[${environment}]==])
set(KXA_SUITES_SPLIT [==[${ARG_SPLIT}]==])
set(KXA_SUITES_LONG [==[${ARG_LONG}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/KxaTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-output)
endfunction()
