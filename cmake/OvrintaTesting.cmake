# SPDX-License-Identifier: Apache-2.0
# Helpers for declaring tests. Every test is a ctest entry; Qt tests run on
# the offscreen platform so the suite needs no display.
include(GoogleTest)

# ovrinta_use_test_support(<target> <libs...>): the target links the shared
# test helpers of tests/support at the level of what it links (the
# application, or Qt and the core without widgets) and takes that helper
# library's precompiled headers. Targets linking neither get nothing.
function(ovrinta_use_test_support target)
  if(App IN_LIST ARGN OR ovrinta_host_parts IN_LIST ARGN)
    set(support ovrinta_test_support_app)
  elseif(OvrintaCore IN_LIST ARGN OR OvrintaPrint IN_LIST ARGN OR Qt6::Core IN_LIST ARGN)
    set(support ovrinta_test_support)
  else()
    return()
  endif()
  target_link_libraries(${target} PRIVATE ${support})
  ovrinta_reuse_precompiled(${target} ${support})
endfunction()

# ovrinta_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
function(ovrinta_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  ovrinta_warnings(${name})
  ovrinta_use_test_support(${name} ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# ovrinta_add_qtest(<name> SOURCES <files...> LIBS <targets...>)
function(ovrinta_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  ovrinta_warnings(${name})
  ovrinta_use_test_support(${name} ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
