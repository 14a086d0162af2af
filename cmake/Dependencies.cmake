# Every third-party library comes from Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(AVAHI REQUIRED IMPORTED_TARGET avahi-client)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(EVOLUTION REQUIRED IMPORTED_TARGET libebook-1.2 libecal-2.0)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-unix-2.0)

# Standalone Asio is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(plimsy_asio INTERFACE)
target_include_directories(plimsy_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(plimsy_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(plimsy_asio INTERFACE Threads::Threads)

# The desktop application and its styled components.
if(PLIMSY_BUILD_APP)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Qml Quick QuickControls2 Svg Widgets Network Test QuickTest)
  qt_standard_project_setup()
  # The tests are GoogleTest programs and never use QFINDTESTDATA. Without the folder paths that Qt
  # Test defines for it (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR), the test programs of every
  # folder compile with the same flags and share one precompiled header
  # (plimsy_share_precompiled_headers_everywhere).
  get_target_property(qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qt_test_definitions}")
endif()
