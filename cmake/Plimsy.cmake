# Project helpers: one library per folder, one test binary per folder.

# The sanitizer options of the page tests that run Qt. Qt's libraries have no frame pointers,
# so allocation stacks are taken with the slow unwinder, or the suppressions of Qt's own one-time
# allocations would not match; that unwinding is most of these tests' time, so the stacks keep
# the dozen innermost frames (deep enough for every suppression) rather than thirty. Only the
# stacks printed in a report get shorter; every error and leak is still found.
if(NOT DEFINED PLIMSY_QT_TEST_ASAN_OPTIONS)
  set(PLIMSY_QT_TEST_ASAN_OPTIONS "detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=12")
endif()

# plimsy_library(<name> <folder-glob-root> [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Collects every .cpp below the folder except tests/, so adding a file needs no CMake edit.
function(plimsy_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    # A folder whose code has not arrived yet still gives its dependents a target.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  # Qt's project setup turns moc on everywhere; the logic libraries hold no Qt.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD ${PLIMSY_UNITY})
endfunction()

# plimsy_tests(<label> <library>): one GoogleTest binary from tests/*.cpp, labelled with its folder.
function(plimsy_tests label library)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${label}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${library} plimsy_testsupport ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD ${PLIMSY_UNITY})
  # One CTest entry per folder: each test binary starts once, which matters under the
  # sanitizers, where starting a process costs more than most tests take.
  add_test(NAME ${label} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${label} PROPERTIES LABELS ${label} ENVIRONMENT "PLIMSY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# plimsy_sharded_test(<name> <target> <shards> [COST <seconds>] [LABELS ...] [ENVIRONMENT ...]): a
# long GoogleTest binary as <shards> CTest entries (<name>_1 ... <name>_<shards>), each running every
# <shards>-th test (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX), so that CTest can keep both cores busy
# instead of waiting on one long entry at the end. Every test still runs once; `ctest -L <label>`
# runs them all. COST is each shard's expected seconds: CTest starts the costliest first on a fresh
# build, when it has no timings of its own.
function(plimsy_sharded_test name target shards)
  cmake_parse_arguments(ARG "" "COST" "LABELS;ENVIRONMENT" ${ARGN})
  foreach(shard RANGE 1 ${shards})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}_${shard} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${name}_${shard} PROPERTIES LABELS "${ARG_LABELS}"
      ENVIRONMENT "${ARG_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    if(ARG_COST)
      set_tests_properties(${name}_${shard} PROPERTIES COST ${ARG_COST})
    endif()
  endforeach()
endfunction()

# plimsy_precompile_headers_everywhere(): called once at the end of the top-level CMakeLists, after
# every folder has declared its targets, so a target added later by anyone gets precompiled headers
# with no CMake of its own:
# - a QML module's target: none when its QML files are compiled to bytecode only into unity batches
#   (see plimsy_unity_for_qt_targets_everywhere), which is cheaper than precompiling Qt's headers for
#   them. With PLIMSY_QML_AOT, a target with PLIMSY_PCH_MIN_SOURCES or more QML files takes
#   cmake/pch_qt.h for the C++ that qmlcachegen writes per QML file, which is nearly all Qt headers
#   (three to four times faster with them precompiled; precompiling them costs about two such
#   files). Only those files take it: Qt defines `signals`, `slots` and `emit` as macros, and the
#   project's own headers use them as names, so hand-written sources must keep including Qt after
#   them, as they do now.
# - any other compiled target with PLIMSY_PCH_MIN_SOURCES or more C++ sources: cmake/pch.h, which
#   holds no Qt, and the GoogleTest headers when it links GoogleTest.
# A target with precompiled headers of its own keeps them. One that must not take any sets
# PLIMSY_NO_PCH (set_target_properties(<target> PROPERTIES PLIMSY_NO_PCH ON)); one source file
# that must not, SKIP_PRECOMPILE_HEADERS.
set(PLIMSY_PCH_MIN_SOURCES 3)

function(_plimsy_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _plimsy_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(plimsy_precompile_headers_everywhere)
  _plimsy_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # Not object libraries: their precompiled header would be handed to the linker as an object.
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(opted_out ${target} PLIMSY_NO_PCH)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(opted_out OR own OR reused)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    set(qml_code ${sources})
    list(FILTER qml_code INCLUDE REGEX "/\\.rcc/qmlcache/")
    list(LENGTH qml_code qml_code_count)
    get_target_property(unity ${target} UNITY_BUILD)
    if(qml_code AND unity AND NOT PLIMSY_QML_AOT)
      # Bytecode only, the QML files' C++ goes into unity batches (see
      # plimsy_unity_for_qt_targets_everywhere): Qt's headers are parsed once per batch, cheaper
      # than precompiling them.
      continue()
    elseif(qml_code_count GREATER_EQUAL PLIMSY_PCH_MIN_SOURCES)
      set(hand_written ${sources})
      list(FILTER hand_written EXCLUDE REGEX "/\\.rcc/qmlcache/")
      if(hand_written)
        set_source_files_properties(${hand_written} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_qt.h)
      continue()
    elseif(qml_code)
      # Too few QML files to pay for precompiling Qt's headers: none.
      continue()
    endif()
    list(LENGTH sources source_count)
    if(source_count LESS PLIMSY_PCH_MIN_SOURCES)
      continue()
    endif()
    set(headers ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    get_target_property(links ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST links OR "GTest::gtest_main" IN_LIST links)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    if("GTest::gmock" IN_LIST links)
      list(APPEND headers <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()

# plimsy_qml_bytecode_only_everywhere(): called once at the end of the top-level CMakeLists. Unless
# PLIMSY_QML_AOT is on, every QML module's files are compiled to bytecode only: qmlcachegen still
# compiles each file at build time (a syntax error still fails the build), but writes no C++ for
# the bindings, which was the larger part of compiling a QML module.
function(plimsy_qml_bytecode_only_everywhere)
  if(PLIMSY_QML_AOT)
    return()
  endif()
  _plimsy_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(uri ${target} QT_QML_MODULE_URI)
    if(uri)
      set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
  endforeach()
endfunction()

# plimsy_unity_for_qt_targets_everywhere(): called once at the end of the top-level CMakeLists. Every
# Qt target (one with moc on: the app's libraries, the QML modules' backing libraries, their tests and
# the programs) is a unity build of its hand-written sources when PLIMSY_UNITY is on, like the logic
# libraries; what Qt's tools generate (moc, qmlcachegen, type registrations, resources) compiles file
# by file as before. A target that must compile file by file sets PLIMSY_NO_UNITY. Every Qt target builds with QT_NO_KEYWORDS (the code writes Q_SIGNALS, Q_SLOTS and
# Q_EMIT), so the Qt-free headers a unit pulls in may use `signals`, `slots` and `emit` as names.
function(plimsy_unity_for_qt_targets_everywhere)
  _plimsy_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT automoc OR unity)
      continue()
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
    get_target_property(file_by_file ${target} PLIMSY_NO_UNITY)
    if(NOT PLIMSY_UNITY OR file_by_file)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(generated ${sources})
    list(FILTER generated INCLUDE REGEX "^${PROJECT_BINARY_DIR}/")
    list(FILTER generated INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    set(qml_code)
    if(NOT PLIMSY_QML_AOT)
      # Compiled to bytecode only, a QML file's C++ is a byte array in a namespace of its own that
      # includes one Qt header (qqmlprivate.h): in batches of PLIMSY_QML_UNITY_BATCH_SIZE, a module's
      # QML files cost about one compiler run instead of one each.
      set(qml_code ${generated})
      list(FILTER qml_code INCLUDE REGEX "/\\.rcc/qmlcache/")
      list(FILTER generated EXCLUDE REGEX "/\\.rcc/qmlcache/")
    endif()
    if(generated)
      set_source_files_properties(${generated} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    if(qml_code)
      # Hand-written files keep the usual batches; the QML files' byte arrays go into larger ones.
      set(hand_written ${sources})
      list(FILTER hand_written EXCLUDE REGEX "^${PROJECT_BINARY_DIR}/")
      list(FILTER hand_written INCLUDE REGEX "\\.(cpp|cc|cxx)$")
      get_target_property(batch_size ${target} UNITY_BUILD_BATCH_SIZE)
      if(NOT batch_size)
        set(batch_size 8)
      endif()
      _plimsy_unity_groups(${target} code ${batch_size} ${hand_written})
      _plimsy_unity_groups(${target} qml ${PLIMSY_QML_UNITY_BATCH_SIZE} ${qml_code})
      set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    endif()
  endforeach()
endfunction()
set(PLIMSY_QML_UNITY_BATCH_SIZE 40)

# Puts <files> of <target> into unity groups named <prefix>_<n> of <size> files each.
function(_plimsy_unity_groups target prefix size)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(index 0)
  foreach(file IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${source_dir})
    math(EXPR group "${index} / ${size}")
    set_source_files_properties(${file} TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP ${prefix}_${group})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
