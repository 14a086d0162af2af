# The fuzz build's own libraries (run-sync-decoders-fuzz configures with PLIMSY_FUZZ_SOURCES=ON):
# the people sources the decoders use (decoder-sources) and the signals sources of the other
# outside inputs (outside-input-sources), each compiled in unity batches. Only those sources are
# built, and a batch pays for the headers, the instrumentation and the templates its files share
# once: about a third of the compile time of the same sources file by file.
#
# Neither library links plimsy_people or plimsy_signals, which would build them whole: each takes
# its library's include folders and definitions alone. A people batch holds files of several of
# people's folders, as plimsy_people's own batches do.

function(_plimsy_fuzz_library name sources like)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${like},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${like},COMPILE_DEFINITIONS>)
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json OpenSSL::Crypto ICU::uc ICU::i18n
    PkgConfig::LIBSECRET SQLite::SQLite3 ZLIB::ZLIB Threads::Threads)
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  # Its own precompiled header: sharing plimsy_people's would build plimsy_people first.
  set_target_properties(${name} PROPERTIES PLIMSY_OWN_PCH ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PLIMSY_LOGIC_UNITY_BATCH_SIZE}
    ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()

set(_plimsy_fuzz_dir ${PROJECT_SOURCE_DIR}/people/tests/fuzz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${_plimsy_fuzz_dir}/decoder-sources ${_plimsy_fuzz_dir}/outside-input-sources)

file(STRINGS ${_plimsy_fuzz_dir}/decoder-sources _plimsy_decoder_sources REGEX ".")
list(TRANSFORM _plimsy_decoder_sources PREPEND ${PROJECT_SOURCE_DIR}/people/)
_plimsy_fuzz_library(plimsy_fuzz_people "${_plimsy_decoder_sources}" plimsy_people)

# The other outside inputs' list names folder-relative paths in people/ and signals/; its people
# files join the signals ones in a library of their own, apart from the decoders'.
file(STRINGS ${_plimsy_fuzz_dir}/outside-input-sources _plimsy_outside_sources REGEX ".")
list(TRANSFORM _plimsy_outside_sources PREPEND ${PROJECT_SOURCE_DIR}/)
_plimsy_fuzz_library(plimsy_fuzz_outside "${_plimsy_outside_sources}" plimsy_signals)
