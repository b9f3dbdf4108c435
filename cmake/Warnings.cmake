# Common compile settings of every target of the project.
add_library(zrk_warnings INTERFACE)
target_compile_options(zrk_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override)
target_compile_definitions(zrk_warnings INTERFACE
  QT_NO_KEYWORDS)

# CI builds with every warning as an error, so a warning never lands.
option(ZRK_WERROR "Treat compiler warnings as errors" OFF)
if(ZRK_WERROR)
  target_compile_options(zrk_warnings INTERFACE -Werror)
endif()

# The sanitizer build: every fault stops the run (no recovery), so a test that triggers one fails.
if(ZRK_SANITIZE)
  set(_zrk_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zrk_warnings INTERFACE ${_zrk_sanitize})
  target_link_options(zrk_warnings INTERFACE ${_zrk_sanitize})
endif()

# Precompiled headers: the Qt and standard headers that nearly every file includes. Two carrier
# targets build them once, one for plain Qt and one for Qt Widgets, and every target of the project
# reuses one of the two. A header per target would cost some 150 MB of disk each. The carriers
# compile with the project's flags (zrk_warnings), so the header and the sources agree.
set(ZRK_PCH_CORE
  <QByteArray> <QDate> <QDateTime> <QHash> <QList> <QMap> <QObject> <QString> <QStringList> <QVariant>
  <functional> <memory> <optional> <utility> <vector>)
set(ZRK_PCH_WIDGETS <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QLayout>)
if(ZRK_PCH)
  set(_zrk_pch_source ${CMAKE_BINARY_DIR}/zrk_pch_carrier.cpp)
  file(CONFIGURE OUTPUT ${_zrk_pch_source} CONTENT "// Carrier of the shared precompiled headers.\n")
  add_library(zrk_pch_core STATIC ${_zrk_pch_source})
  target_link_libraries(zrk_pch_core PRIVATE Qt6::Core zrk_warnings)
  target_precompile_headers(zrk_pch_core PRIVATE ${ZRK_PCH_CORE})
  add_library(zrk_pch_widgets STATIC ${_zrk_pch_source})
  target_link_libraries(zrk_pch_widgets PRIVATE Qt6::Widgets zrk_warnings)
  target_precompile_headers(zrk_pch_widgets PRIVATE ${ZRK_PCH_CORE} ${ZRK_PCH_WIDGETS})
endif()
function(zrk_precompile name)
  if(NOT ZRK_PCH)
    return()
  endif()
  get_target_property(_libs ${name} LINK_LIBRARIES)
  if("Qt6::Widgets" IN_LIST _libs)
    target_precompile_headers(${name} REUSE_FROM zrk_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM zrk_pch_core)
  endif()
endfunction()

# zrk_library(name SOURCES ... LIBS ...): a static library of the project.
function(zrk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE zrk_warnings)
  zrk_precompile(${name})
endfunction()

# zrk_test(name SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
function(zrk_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest zrk_warnings)
  zrk_precompile(${name})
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
