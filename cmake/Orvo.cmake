# One static library per top folder: every .cpp of the folder and of its
# sub-folders (grouped by concern); public include root at src/, so headers
# are included as "Library/Concern/File.h".
function(orvo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  orvo_lots_unity(${name})
endfunction()

# Unity builds merge ORVO_LOT_UNITY files of a target at a time, in path
# order: the headers a batch shares, and the inline and template code its
# files use, are compiled once per batch rather than once per file, which is
# most of a clean build's time. Files are merged only with files that bring
# in the same namespaces with `using namespace` (most bring none), since
# merged, a directive reaches the files after it; file-local names must
# differ across a target's files all the same.
set(ORVO_LOT_UNITY 16 CACHE STRING "Files merged per unit in unity builds")
function(orvo_lots_unity cible)
  get_target_property(sources ${cible} SOURCES)
  set_target_properties(${cible} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(STRINGS ${source} directives REGEX "^using namespace ")
    string(REPLACE "using namespace " "" directives "${directives}")
    string(MAKE_C_IDENTIFIER "lot_${directives}" cle)
    string(REGEX REPLACE "_+$" "" cle "${cle}")
    if(NOT DEFINED rang_${cle})
      set(rang_${cle} 0)
    endif()
    math(EXPR lot "${rang_${cle}} / ${ORVO_LOT_UNITY}")
    set_source_files_properties(${source} TARGET_DIRECTORY ${cible} PROPERTIES UNITY_GROUP ${cle}_${lot})
    math(EXPR rang_${cle} "${rang_${cle}} + 1")
  endforeach()
endfunction()

# The headers test files share. Only the window test programs compile them
# over a precompiled header (orvo_test_ihm), with the Qt Widgets headers:
# elsewhere building one costs more than it saves to units of 16 files.
set(ORVO_ENTETES_ESSAIS <gtest/gtest.h> <gmock/gmock.h> <QByteArray> <QHash> <QList> <QString>
  <functional> <map> <memory> <vector>)

# One test program per library folder; its main.cpp runs the libraries'
# initialisations in the system's order.
function(orvo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Merged in batches as the libraries are: file-local helpers therefore
  # carry distinct names.
  orvo_lots_unity(${name})
  # Merged, a test file is seen as a header: its fixtures in an anonymous
  # namespace are what the file is made of, not a fault.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT 600)
endfunction()

# Places the language module, "Config.lng" and the skin file
# "ZEBSkin2011.skn" (tools/langue) beside a program after each build of it:
# the skin manager looks for the skin file in the program's folder.
function(orvo_module_langue cible)
  set(dossier ${PROJECT_BINARY_DIR}/tools/langue)
  add_dependencies(${cible} ModuleLangue)
  add_custom_command(TARGET ${cible} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dossier}/fr.rcc ${dossier}/Config.lng ${dossier}/ZEBSkin2011.skn
            $<TARGET_FILE_DIR:${cible}>)
endfunction()
