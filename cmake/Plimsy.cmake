# Project helpers: one library per folder, one test binary per folder.

# The sanitizer options of the tests that run Qt. Allocation stacks are taken with the fast,
# frame-pointer unwinder, as in every other test: with the slow one, which reads the unwind tables
# at every allocation and free, a Qt test ran 2.3 to 3.4 times as long. Qt's libraries have no
# frame pointers, so a stack stops at the first Qt frame below the allocation: one made by our code
# shows our frames down to where Qt called us, one made inside Qt shows only the Qt function that
# asked for the memory. Qt's own leaks are matched there (plimsy_qt_test_suppressions).
if(NOT DEFINED PLIMSY_QT_TEST_ASAN_OPTIONS)
  set(PLIMSY_QT_TEST_ASAN_OPTIONS "detect_leaks=1:abort_on_error=1")
endif()
# The options of the tests of the code that makes scene-graph textures itself (the Orbit page's map
# and ring stops): the slow unwinder with the seven innermost frames, deep enough to tell a texture
# Qt keeps for an Image (under QSGRenderContext::textureForFactory) from one of ours, so that a
# texture our code loses is still reported there, as is an object the QML engine made that our
# code loses (what the short stacks cannot tell apart: tools/testsupport/lsan-short-stacks.supp).
# Seven reach every suppression of the deep list (app/tests/lsan.supp): a block a suppression
# matches is not a leak, and neither is anything it holds, so a suppression need only reach the
# block that holds the rest (the symbol image Qt's pixmap cache keeps, whose QQuickPixmap::load is
# the sixth frame, holds the painter's buffers drawn deeper).
if(NOT DEFINED PLIMSY_QT_TEST_DEEP_ASAN_OPTIONS)
  set(PLIMSY_QT_TEST_DEEP_ASAN_OPTIONS "detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=7")
endif()

# plimsy_qt_test_suppressions(<var> <deep-list>): sets <var> to LSAN_OPTIONS for a Qt test that
# runs with PLIMSY_QT_TEST_ASAN_OPTIONS: the suppressions of <deep-list> (matched on any frame, so
# they still hold where our code's frames reach them) and those of the short stacks
# (tools/testsupport/lsan-short-stacks.supp), in one file written at configure time.
function(plimsy_qt_test_suppressions var deep)
  set(short ${PROJECT_SOURCE_DIR}/tools/testsupport/lsan-short-stacks.supp)
  file(READ ${deep} deep_text)
  file(READ ${short} short_text)
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${deep})
  string(REPLACE "/" "-" name "${name}")
  set(out ${PROJECT_BINARY_DIR}/lsan/${name})
  file(CONFIGURE OUTPUT ${out} CONTENT "${deep_text}${short_text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${deep} ${short})
  set(${var} "suppressions=${out}" PARENT_SCOPE)
endfunction()

# The logic libraries and their tests compile 16 files a unit: each unit then emits the inline
# functions and templates its files share once instead of twice, about 14 % less compile time than
# CMake's 8, and two cores still find enough units to keep busy.
set(PLIMSY_LOGIC_UNITY_BATCH_SIZE 16)
# The Qt targets' hand-written files likewise: the application's library and its test took 17 % and
# 32 % less compile time in units of 16 than of 8.
set(PLIMSY_QT_UNITY_BATCH_SIZE 16)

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
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD ${PLIMSY_UNITY}
                                           UNITY_BUILD_BATCH_SIZE ${PLIMSY_LOGIC_UNITY_BATCH_SIZE})
endfunction()

# plimsy_tests(<label> <library> [COST <seconds>] [LIBS ...]): one GoogleTest binary from
# tests/*.cpp, labelled with its folder. COST, its expected seconds, has CTest start it before the
# shorter tests on a fresh build (plimsy_sharded_test), rather than last in the order of the folders.
function(plimsy_tests label library)
  cmake_parse_arguments(ARG "" "COST" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${label}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${library} plimsy_testsupport ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD ${PLIMSY_UNITY}
                                             UNITY_BUILD_BATCH_SIZE ${PLIMSY_LOGIC_UNITY_BATCH_SIZE})
  # One CTest entry per folder: each test binary starts once, which matters under the
  # sanitizers, where starting a process costs more than most tests take.
  add_test(NAME ${label} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${label} PROPERTIES LABELS ${label} ENVIRONMENT "PLIMSY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_COST)
    set_tests_properties(${label} PROPERTIES COST ${ARG_COST})
  endif()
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

# Sets <out> to the project's targets that compile sources into something linked: libraries and
# programs, and with WITH_OBJECT_LIBRARIES the object libraries too.
function(_plimsy_compiled_targets out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITH_OBJECT_LIBRARIES" "" "")
  set(types "STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE")
  if(arg_WITH_OBJECT_LIBRARIES)
    string(APPEND types "|OBJECT_LIBRARY")
  endif()
  _plimsy_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(compiled)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(${types})$")
      list(APPEND compiled ${target})
    endif()
  endforeach()
  set(${out} ${compiled} PARENT_SCOPE)
endfunction()

function(plimsy_precompile_headers_everywhere)
  # Not object libraries: their precompiled header would be handed to the linker as an object.
  _plimsy_compiled_targets(targets)
  foreach(target IN LISTS targets)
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
    # The file that brings the moc output into a unity batch is not one more file to compile.
    list(FILTER sources EXCLUDE REGEX "_moc_unity\\.cpp$")
    list(LENGTH sources source_count)
    if(source_count LESS PLIMSY_PCH_MIN_SOURCES)
      continue()
    endif()
    set(headers ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    get_target_property(links ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST links OR "GTest::gtest_main" IN_LIST links OR "GTest::gmock" IN_LIST links)
      # GoogleMock's headers too, whether the target uses them or not: the test programs share one
      # precompiled header (plimsy_share_precompiled_headers_everywhere).
      list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()

# plimsy_share_precompiled_headers_everywhere(): called once at the end of the top-level CMakeLists,
# after plimsy_precompile_headers_everywhere(). Targets that precompile the same headers with the
# same compile flags build that header once: one of them (a library in the default build if there
# is one, else a program in it) builds it and the others reuse it (PRECOMPILE_HEADERS_REUSE_FROM).
# gcc refuses a precompiled header made with other flags, and under -Werror (-Winvalid-pch) that
# fails the build, so the grouping key is everything that reaches the command line and changes what
# the header means: the target's own compile definitions, options, features, position-independent
# code (with its type then: -fPIE for a program, -fPIC for a library) and language level, its
# folder's compile definitions, and the same usage requirements of everything it links, followed
# through the libraries' interfaces (-pthread from Threads, GoogleTest's definitions, Qt's
# definitions and -fPIC, Asio's definitions). Generator expressions are compared as written once the
# ones known when configuring are folded, with the ones that read the target's own properties
# ($<TARGET_PROPERTY:NAME>) filled in for the target, so a key that might differ once evaluated
# always differs here. A target that must keep its own precompiled header sets PLIMSY_OWN_PCH;
# `cmake --log-level=VERBOSE` lists the groups.
function(plimsy_share_precompiled_headers_everywhere)
  _plimsy_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(groups)
  foreach(target IN LISTS targets)
    get_target_property(headers ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PLIMSY_OWN_PCH)
    if(NOT headers OR reused OR own)
      continue()
    endif()
    _plimsy_pch_compile_key(${target} key)
    string(SHA1 group "${headers}\n${key}")
    string(SUBSTRING ${group} 0 12 group)
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(members_${group})
    endif()
    list(APPEND members_${group} ${target})
  endforeach()
  foreach(group IN LISTS groups)
    list(LENGTH members_${group} count)
    if(count LESS 2)
      continue()
    endif()
    # The donor: a library in the default build if there is one, so that a program's precompiled
    # header is not built for a test that would otherwise not build that program yet.
    set(donor)
    foreach(rank RANGE 3)
      foreach(member IN LISTS members_${group})
        get_target_property(type ${member} TYPE)
        get_target_property(excluded ${member} EXCLUDE_FROM_ALL)
        set(member_rank 0)
        if(NOT type STREQUAL "STATIC_LIBRARY")
          math(EXPR member_rank "${member_rank} + 1")
        endif()
        if(excluded)
          math(EXPR member_rank "${member_rank} + 2")
        endif()
        if(member_rank EQUAL rank)
          set(donor ${member})
          break()
        endif()
      endforeach()
      if(donor)
        break()
      endif()
    endforeach()
    foreach(member IN LISTS members_${group})
      if(NOT member STREQUAL donor)
        set_property(TARGET ${member} PROPERTY PRECOMPILE_HEADERS)
        set_property(TARGET ${member} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${donor})
      endif()
    endforeach()
    message(VERBOSE "one precompiled header, built by ${donor}: ${members_${group}}")
  endforeach()
endfunction()

# Sets <out> to a text that differs between two targets whenever their compile flags may differ.
function(_plimsy_pch_compile_key target out)
  get_target_property(type ${target} TYPE)
  get_target_property(standard ${target} CXX_STANDARD)
  set(entries)
  foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES POSITION_INDEPENDENT_CODE
      CXX_STANDARD CXX_EXTENSIONS CXX_STANDARD_REQUIRED)
    get_target_property(value ${target} ${property})
    if(value)
      foreach(item IN LISTS value)
        list(APPEND entries "${property}=${item}")
      endforeach()
    endif()
  endforeach()
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_directory_property(folder_definitions DIRECTORY ${source_dir} COMPILE_DEFINITIONS)
  foreach(item IN LISTS folder_definitions)
    list(APPEND entries "FOLDER_COMPILE_DEFINITIONS=${item}")
  endforeach()
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue)
  endif()
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    # $<LINK_ONLY:...> and $<TARGET_OBJECTS:...> carry nothing to compiling; ::@ marks where a
    # link came from.
    if(item MATCHES "^\\$<LINK_ONLY:" OR item MATCHES "\\$<TARGET_OBJECTS:" OR item MATCHES "^::@"
        OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^\\$<TARGET_NAME_IF_EXISTS:([^$<>]+)>$")
      if(TARGET ${CMAKE_MATCH_1})
        list(APPEND queue ${CMAKE_MATCH_1})
      endif()
    elseif(TARGET ${item})
      foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS
          INTERFACE_COMPILE_FEATURES INTERFACE_POSITION_INDEPENDENT_CODE)
        get_target_property(value ${item} ${property})
        if(value)
          foreach(entry IN LISTS value)
            list(APPEND entries "${property}=${entry}")
          endforeach()
        endif()
      endforeach()
      get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
      if(more)
        list(APPEND queue ${more})
      endif()
    elseif(item MATCHES "\\$<")
      # Which library such a generator expression names is known only when generating: kept as
      # written.
      list(APPEND entries "LINK=${item}")
    endif()
  endwhile()
  set(key)
  foreach(entry IN LISTS entries)
    while(entry MATCHES "\\$<TARGET_PROPERTY:([A-Za-z0-9_]+)>")
      set(name ${CMAKE_MATCH_1})
      get_target_property(value ${target} ${name})
      if(NOT value)
        set(value "")
      endif()
      string(REPLACE "$<TARGET_PROPERTY:${name}>" "${value}" entry "${entry}")
    endwhile()
    _plimsy_fold_constant_expressions("${entry}" entry)
    # Language levels up to the target's own add nothing to its flags.
    if(standard AND entry MATCHES "COMPILE_FEATURES=cxx_std_([0-9]+)$" AND CMAKE_MATCH_1 LESS_EQUAL standard)
      continue()
    endif()
    if(NOT entry MATCHES "=$")
      list(APPEND key "${entry}")
    endif()
  endforeach()
  # Position-independent code is -fPIE for a program and -fPIC for a library.
  if(key MATCHES "POSITION_INDEPENDENT_CODE=")
    list(APPEND key "TYPE=${type}")
  endif()
  list(REMOVE_DUPLICATES key)
  list(SORT key)
  set(${out} "${key}" PARENT_SCOPE)
endfunction()

# Folds the generator expressions whose value is already known when configuring ($<BOOL:text>,
# $<NOT:0|1>, $<CONFIG:name> and then $<0:...>, $<1:...>), so that an expression that comes to
# nothing for every target leaves nothing in a key.
function(_plimsy_fold_constant_expressions text out)
  set(previous)
  while(NOT text STREQUAL previous)
    set(previous "${text}")
    if(text MATCHES "\\$<BOOL:([^$<>]*)>")
      set(value "${CMAKE_MATCH_1}")
      string(TOUPPER "${value}" upper)
      if(upper MATCHES "^(|0|FALSE|OFF|N|NO|IGNORE|NOTFOUND|.*-NOTFOUND)$")
        string(REPLACE "$<BOOL:${value}>" "0" text "${text}")
      else()
        string(REPLACE "$<BOOL:${value}>" "1" text "${text}")
      endif()
    endif()
    if(text MATCHES "\\$<CONFIG:([^$<>]*)>")
      set(config "${CMAKE_MATCH_1}")
      string(TOUPPER "${config}" upper)
      string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
      if(upper STREQUAL build_type)
        string(REPLACE "$<CONFIG:${config}>" "1" text "${text}")
      else()
        string(REPLACE "$<CONFIG:${config}>" "0" text "${text}")
      endif()
    endif()
    string(REPLACE "$<NOT:0>" "1" text "${text}")
    string(REPLACE "$<NOT:1>" "0" text "${text}")
    string(REGEX REPLACE "\\$<0:[^$<>]*>" "" text "${text}")
    string(REGEX REPLACE "\\$<1:([^$<>]*)>" "\\1" text "${text}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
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

# plimsy_moc_only_where_needed(): called once at the end of the top-level CMakeLists, before
# plimsy_unity_for_qt_targets_everywhere(). Qt's project setup turns AUTOMOC on for every target, and
# each such target runs an autogen step and compiles a mocs_compilation.cpp, empty where there is
# nothing to moc. It is turned off for the targets that can have nothing to moc: those that link no
# Qt (the sample source, the test helpers, the launch test; they are unity builds like the logic
# libraries), and the object libraries Qt makes for a QML module's resources, its QML cache loader and
# its plugin's import, whose sources are rcc's and qmlcachegen's output and Q_IMPORT_PLUGIN lines.
function(plimsy_moc_only_where_needed)
  _plimsy_compiled_targets(targets WITH_OBJECT_LIBRARIES)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(written_by_hand ${sources})
    list(FILTER written_by_hand EXCLUDE REGEX "^${PROJECT_BINARY_DIR}/.*(/\\.rcc/[^/]+\\.cpp|/\\.rcc/qmlcache/[^/]+\\.cpp|plugin_init\\.cpp)$")
    if(type STREQUAL "OBJECT_LIBRARY" AND sources AND NOT written_by_hand)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      continue()
    endif()
    _plimsy_links_qt(${target} links_qt)
    if(NOT links_qt)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      get_target_property(file_by_file ${target} PLIMSY_NO_UNITY)
      if(NOT file_by_file AND NOT type STREQUAL "OBJECT_LIBRARY")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ${PLIMSY_UNITY})
      endif()
    endif()
  endforeach()
endfunction()

# Sets <out> to ON when <target> links a Qt library, directly or through the libraries it links.
function(_plimsy_links_qt target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue)
  endif()
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^(\\$<LINK_ONLY:)?Qt6?::" OR item MATCHES "\\$<" AND item MATCHES "Qt6?::")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${item})
      get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
      if(more)
        list(APPEND queue ${more})
      endif()
      get_target_property(type ${item} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UNKNOWN_LIBRARY")
        get_target_property(imported ${item} IMPORTED)
        if(NOT imported)
          get_target_property(more ${item} LINK_LIBRARIES)
          if(more)
            list(APPEND queue ${more})
          endif()
        endif()
      endif()
    endif()
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# plimsy_unity_for_qt_targets_everywhere(): called once at the end of the top-level CMakeLists. Every
# Qt target (one with moc on: the app's libraries, the QML modules' backing libraries, their tests and
# the programs) is a unity build of its hand-written sources when PLIMSY_UNITY is on, like the logic
# libraries; what Qt's tools generate (moc, qmlcachegen, type registrations, resources) compiles file
# by file as before. A target that must compile file by file sets PLIMSY_NO_UNITY. Every Qt target builds with QT_NO_KEYWORDS (the code writes Q_SIGNALS, Q_SLOTS and
# Q_EMIT), so the Qt-free headers a unit pulls in may use `signals`, `slots` and `emit` as names.
function(plimsy_unity_for_qt_targets_everywhere)
  _plimsy_compiled_targets(targets)
  foreach(target IN LISTS targets)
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
    # Qt's glue joins the last batch of the hand-written files, whose Qt headers it shares: the QML
    # type registrations, a QML plugin's class, and the moc output of the target's headers (through
    # a file that includes mocs_compilation.cpp, which is then not compiled by itself).
    set(glue ${generated})
    list(FILTER glue INCLUDE REGEX "(_qmltyperegistrations|plugin_[A-Za-z0-9_]*Plugin)\\.cpp$")
    list(FILTER generated EXCLUDE REGEX "(_qmltyperegistrations|plugin_[A-Za-z0-9_]*Plugin)\\.cpp$")
    if(generated)
      set_source_files_properties(${generated} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    _plimsy_moc_into_unity(${target} moc_unit)
    list(APPEND glue ${moc_unit})
    set(hand_written ${sources})
    list(FILTER hand_written EXCLUDE REGEX "^${PROJECT_BINARY_DIR}/")
    list(FILTER hand_written INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(batched)
    foreach(file IN LISTS hand_written)
      cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${source_dir})
      get_source_file_property(alone ${file} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(NOT alone)
        list(APPEND batched ${file})
      endif()
    endforeach()
    set(batch_size ${PLIMSY_QT_UNITY_BATCH_SIZE})
    _plimsy_unity_groups(${target} code ${batch_size} ${batched})
    list(LENGTH batched batched_count)
    set(last_group 0)
    if(batched_count GREATER 0)
      math(EXPR last_group "(${batched_count} - 1) / ${batch_size}")
    endif()
    if(glue)
      set_source_files_properties(${glue} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP code_${last_group})
    endif()
    # The QML files' byte arrays go into larger batches of their own.
    _plimsy_unity_groups(${target} qml ${PLIMSY_QML_UNITY_BATCH_SIZE} ${qml_code})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
endfunction()

# Sets <out> to a source file, added to <target>, that includes the moc output AUTOMOC collects in
# mocs_compilation.cpp, and keeps mocs_compilation.cpp from being compiled by itself.
function(_plimsy_moc_into_unity target out)
  get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT autogen_dir)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(autogen_dir ${binary_dir}/${target}_autogen)
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(unit ${binary_dir}/${target}_moc_unity.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "// The moc output of ${target}'s headers, compiled with its last unity batch.
#include \"${autogen_dir}/mocs_compilation.cpp\"
")
  target_sources(${target} PRIVATE ${unit})
  set_source_files_properties(${unit} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
  set_source_files_properties(${autogen_dir}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES HEADER_FILE_ONLY ON)
  set(${out} ${unit} PARENT_SCOPE)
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
