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
endfunction()

# One test program per library folder; its main.cpp runs the libraries'
# initialisations in the system's order.
function(orvo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Merged in small batches in path order, as the libraries are (the headers
  # and the code each test file instantiates are compiled once per batch):
  # file-local helpers therefore carry distinct names. A file that brings a
  # fixture namespace in with `using namespace` is compiled by itself, since
  # merged, those names would meet another file's.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE 8)
  # Merged, a test file is seen as a header: its fixtures in an anonymous
  # namespace are what the file is made of, not a fault.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} directive REGEX "^using namespace " LIMIT_COUNT 1)
    if(directive)
      set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <QByteArray> <QHash> <QList> <QString>
    <functional> <map> <memory> <vector>)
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
