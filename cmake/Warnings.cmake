# Common compile settings of every target of the project.
add_library(zrk_warnings INTERFACE)
target_compile_options(zrk_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override)
target_compile_definitions(zrk_warnings INTERFACE
  QT_NO_KEYWORDS)

# zrk_library(name SOURCES ... LIBS ...): a static library of the project.
function(zrk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE zrk_warnings)
endfunction()

# zrk_test(name SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
function(zrk_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest zrk_warnings)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt.
macro(zrk_add_subfolders)
  file(GLOB _zrk_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _zrk_children)
  foreach(_zrk_child IN LISTS _zrk_children)
    file(RELATIVE_PATH _zrk_rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${_zrk_child})
    # ZRK_SKIP_FOLDERS lets a developer leave out folders that are still being written.
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_zrk_child}/CMakeLists.txt AND NOT _zrk_rel IN_LIST ZRK_SKIP_FOLDERS)
      add_subdirectory(${_zrk_child})
    endif()
  endforeach()
endmacro()
