# Project-wide settings and the helpers every folder uses to declare its targets.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(SELENARIUM_WINDOWS TRUE)
  if(NOT SELENARIUM_ARCH)
    set(SELENARIUM_ARCH win64)
  endif()
  enable_language(RC)
  # Windows 2000 API level, ANSI entry points; programs import only system DLLs.
  add_compile_definitions(WINVER=0x0500 _WIN32_WINNT=0x0500 _WIN32_IE=0x0500)
  add_link_options(-static -static-libgcc -static-libstdc++)
  if(SELENARIUM_ARCH STREQUAL "win32")
    # Floating point in SSE2 registers, as the 64-bit build and the host do, rather than in
    # the x87 unit's wider ones: the shipped program computes exactly what the tests check.
    # Needs a processor with SSE2 (Pentium 4, Athlon 64 and later).
    add_compile_options(-msse2 -mfpmath=sse)
  endif()
  # Shipped programs carry no symbol table and no unused code (the installer embeds both
  # screensavers and the uninstaller, so their size is the download's).
  add_link_options($<$<CONFIG:Release>:-s> $<$<CONFIG:Release>:-Wl,--gc-sections>)
  add_compile_options($<$<CONFIG:Release>:-Os> $<$<CONFIG:Release>:-ffunction-sections>
                      $<$<CONFIG:Release>:-fdata-sections>)
else()
  set(SELENARIUM_WINDOWS FALSE)
  set(SELENARIUM_ARCH host)
endif()

# Where the host build keeps the tools and the generated data files the Windows
# builds embed (city files, packed picture, low-resolution texture).
if(SELENARIUM_WINDOWS)
  if(NOT SELENARIUM_HOST_DIR)
    get_filename_component(SELENARIUM_HOST_DIR "${CMAKE_BINARY_DIR}/../host" ABSOLUTE)
  endif()
else()
  set(SELENARIUM_HOST_DIR "${CMAKE_BINARY_DIR}")
endif()
set(SELENARIUM_HOST_DIR "${SELENARIUM_HOST_DIR}" CACHE PATH "Host build directory")
set(SELENARIUM_DATA_DIR "${SELENARIUM_HOST_DIR}/data")

option(SELENARIUM_WINDOWS_BUILDS "Host build also builds the win32 and win64 programs" ON)
# Windows-side tests are built and run in the win64 build only.
if(SELENARIUM_ARCH STREQUAL "win64" OR SELENARIUM_ARCH STREQUAL "host")
  set(SELENARIUM_TESTS_DEFAULT ON)
else()
  set(SELENARIUM_TESTS_DEFAULT OFF)
endif()
option(SELENARIUM_BUILD_TESTS "Build the tests of this build" ${SELENARIUM_TESTS_DEFAULT})

set(SELENARIUM_WARNINGS -Wall -Wextra -Werror)

# selenarium_warnings(target...) - project code compiles warning-free.
function(selenarium_warnings)
  foreach(t ${ARGN})
    target_compile_options(${t} PRIVATE ${SELENARIUM_WARNINGS})
  endforeach()
endfunction()

# GoogleTest: the system one on the host, built from /usr/src/googletest for Windows.
if(SELENARIUM_BUILD_TESTS)
  if(SELENARIUM_WINDOWS)
    if(NOT TARGET gtest)
      set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
      set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    endif()
    set(SELENARIUM_GTEST_LIBS gtest gtest_main)
  else()
    find_package(GTest REQUIRED)
    include(GoogleTest)
    set(SELENARIUM_GTEST_LIBS GTest::gtest GTest::gtest_main)
  endif()
endif()

# selenarium_unit_test(NAME SOURCES a.cpp... LIBS lib...)
#   A native GoogleTest program (host build only); each test case is a ctest test.
function(selenarium_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(SELENARIUM_WINDOWS OR NOT SELENARIUM_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${SELENARIUM_GTEST_LIBS})
  selenarium_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
endfunction()

# Tests under Wine run one at a time (native unit tests still run beside them): two Wine
# sessions at once on a busy two-core machine now and then missed a window or a frame
# for a minute and more.
set(SELENARIUM_WINE_LOCK selenarium_wine_session)

# selenarium_wine_test(NAME SOURCES a.cpp... LIBS lib... [GUI])
#   A GoogleTest program built for Windows (win64 build only) and run under wine64
#   in a private prefix and display (scripts/wine_run).
function(selenarium_wine_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SELENARIUM_ARCH STREQUAL "win64" OR NOT SELENARIUM_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${SELENARIUM_GTEST_LIBS})
  selenarium_warnings(${name})
  add_test(NAME wine.${name} COMMAND ${name})
  set_tests_properties(wine.${name} PROPERTIES LABELS wine TIMEOUT 300
    RESOURCE_LOCK ${SELENARIUM_WINE_LOCK}
    ENVIRONMENT "SELENARIUM_WINE_TEMPLATE=${CMAKE_BINARY_DIR}/wine-template")
endfunction()

# The win32 build's programs also run, in an i386 Wine under QEMU's user-mode emulator
# (scripts/wine32), which scripts/prepare_i386.sh makes before the first such test.
option(SELENARIUM_WIN32_RUNS "Run the win32 build's programs in the i386 Wine" ON)
set(SELENARIUM_I386_FIXTURE selenarium_i386_wine)
# The WOW64 Wine 10 (scripts/wine_wow64), a 64-bit Windows for both builds, which
# scripts/prepare_wow64.sh makes before the first test that runs in it.
option(SELENARIUM_WOW64_RUNS "Run tests in the WOW64 Wine 10 too" ON)
set(SELENARIUM_WOW64_FIXTURE selenarium_wow64_wine)
# Whether this build makes the programs its end-to-end tests drive.
if((SELENARIUM_ARCH STREQUAL "win64" AND SELENARIUM_BUILD_TESTS) OR
   (SELENARIUM_ARCH STREQUAL "win32" AND (SELENARIUM_WIN32_RUNS OR SELENARIUM_WOW64_RUNS)))
  set(SELENARIUM_E2E_BUILD TRUE)
else()
  set(SELENARIUM_E2E_BUILD FALSE)
endif()

# selenarium_e2e_test(NAME SCRIPT path.sh [TIMEOUT s] [ARCHES win64 win32 wine10 wow64])
#   A bash script that drives the real programs under Wine, for each run named in ARCHES
#   (default win64): e2e.NAME runs the win64 build's programs in wine64, win32.NAME the
#   shipped 32-bit ones in the i386 Wine (given twice the time), wine10.NAME the win64
#   build's programs in the WOW64 Wine 10, and wow64.NAME the shipped 32-bit ones there, as
#   on 64-bit Windows. It sources tests/harness/wine_env.sh and finds the programs through
#   these variables: SELENARIUM_WINE_BIN (the programs under test), SELENARIUM_WINE_TEST_BIN
#   (the test programs built with them), SELENARIUM_SOURCE_DIR, SELENARIUM_WIN64_BIN,
#   SELENARIUM_WIN32_BIN, SELENARIUM_HOST_BIN; SELENARIUM_WINE_ARCH says which build it is,
#   SELENARIUM_WINE_SYSTEM=wow64 that the WOW64 Wine runs it.
function(selenarium_e2e_test name)
  cmake_parse_arguments(T "" "SCRIPT;TIMEOUT" "ARCHES" ${ARGN})
  if(NOT T_ARCHES)
    set(T_ARCHES win64)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  get_filename_component(build_root "${CMAKE_BINARY_DIR}/.." ABSOLUTE)
  set(env "SELENARIUM_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "SELENARIUM_WIN64_BIN=${build_root}/win64/bin"
    "SELENARIUM_WIN32_BIN=${build_root}/win32/bin" "SELENARIUM_HOST_BIN=${SELENARIUM_HOST_DIR}/bin")
  if(SELENARIUM_ARCH STREQUAL "win64" AND SELENARIUM_BUILD_TESTS AND "win64" IN_LIST T_ARCHES)
    add_test(NAME e2e.${name} COMMAND bash "${T_SCRIPT}")
    set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT ${T_TIMEOUT}
      RESOURCE_LOCK ${SELENARIUM_WINE_LOCK}
      ENVIRONMENT "${env};SELENARIUM_WINE_ARCH=win64;SELENARIUM_WINE_BIN=${CMAKE_BINARY_DIR}/bin;SELENARIUM_WINE_TEST_BIN=${CMAKE_BINARY_DIR}/bin;SELENARIUM_WINE_TEMPLATE=${CMAKE_BINARY_DIR}/wine-template")
  elseif(SELENARIUM_ARCH STREQUAL "win32" AND SELENARIUM_WIN32_RUNS AND "win32" IN_LIST T_ARCHES)
    math(EXPR timeout "${T_TIMEOUT} * 2")
    add_test(NAME win32.${name} COMMAND bash "${T_SCRIPT}")
    set_tests_properties(win32.${name} PROPERTIES LABELS win32 TIMEOUT ${timeout}
      RESOURCE_LOCK ${SELENARIUM_WINE_LOCK} FIXTURES_REQUIRED ${SELENARIUM_I386_FIXTURE}
      ENVIRONMENT "${env};SELENARIUM_WINE_ARCH=win32;SELENARIUM_WINE_BIN=${CMAKE_BINARY_DIR}/bin;SELENARIUM_WINE_TEST_BIN=${CMAKE_BINARY_DIR}/test-bin")
  endif()
  if(NOT SELENARIUM_WOW64_RUNS)
    return()
  endif()
  set(wow64_env "${env};SELENARIUM_WINE_SYSTEM=wow64")
  if(SELENARIUM_ARCH STREQUAL "win64" AND SELENARIUM_BUILD_TESTS AND "wine10" IN_LIST T_ARCHES)
    add_test(NAME wine10.${name} COMMAND bash "${T_SCRIPT}")
    set_tests_properties(wine10.${name} PROPERTIES LABELS wow64 TIMEOUT ${T_TIMEOUT}
      RESOURCE_LOCK ${SELENARIUM_WINE_LOCK} FIXTURES_REQUIRED ${SELENARIUM_WOW64_FIXTURE}
      ENVIRONMENT "${wow64_env};SELENARIUM_WINE_ARCH=win64;SELENARIUM_WINE_BIN=${CMAKE_BINARY_DIR}/bin;SELENARIUM_WINE_TEST_BIN=${CMAKE_BINARY_DIR}/bin")
  elseif(SELENARIUM_ARCH STREQUAL "win32" AND SELENARIUM_E2E_BUILD AND "wow64" IN_LIST T_ARCHES)
    add_test(NAME wow64.${name} COMMAND bash "${T_SCRIPT}")
    set_tests_properties(wow64.${name} PROPERTIES LABELS wow64 TIMEOUT ${T_TIMEOUT}
      RESOURCE_LOCK ${SELENARIUM_WINE_LOCK} FIXTURES_REQUIRED ${SELENARIUM_WOW64_FIXTURE}
      ENVIRONMENT "${wow64_env};SELENARIUM_WINE_ARCH=win32;SELENARIUM_WINE_BIN=${CMAKE_BINARY_DIR}/bin;SELENARIUM_WINE_TEST_BIN=${CMAKE_BINARY_DIR}/test-bin")
  endif()
endfunction()

# selenarium_e2e_program(TARGET...) - Windows programs the end-to-end tests drive the real
# ones with: beside the programs in the win64 build, in test-bin/ in the win32 build (whose
# bin/ holds only what ships).
function(selenarium_e2e_program)
  foreach(t ${ARGN})
    selenarium_warnings(${t})
    if(SELENARIUM_ARCH STREQUAL "win32")
      set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/test-bin")
    endif()
  endforeach()
endfunction()

# selenarium_manifest(TARGET PROGRAM DESCRIPTION EXECUTION_LEVEL)
#   Embeds the application manifest made from resources/manifest/app.manifest.in as
#   resource 1 of type RT_MANIFEST (Windows builds only).
function(selenarium_manifest target program description level)
  if(NOT SELENARIUM_WINDOWS OR NOT TARGET ${target})
    return()
  endif()
  set(MANIFEST_PROGRAM "${program}")
  set(MANIFEST_DESCRIPTION "${description}")
  set(MANIFEST_EXECUTION_LEVEL "${level}")
  set(MANIFEST_FILE "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  configure_file("${PROJECT_SOURCE_DIR}/resources/manifest/app.manifest.in" "${MANIFEST_FILE}" @ONLY)
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc")
  configure_file("${PROJECT_SOURCE_DIR}/resources/manifest/manifest.rc.in" "${rc}" @ONLY)
  set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${MANIFEST_FILE}")
  target_sources(${target} PRIVATE "${rc}")
endfunction()

# Host targets whose outputs the Windows builds need (tools, generated data files):
# folders add theirs with add_dependencies(selenarium_host_outputs <target>).
if(NOT SELENARIUM_WINDOWS AND NOT TARGET selenarium_host_outputs)
  add_custom_target(selenarium_host_outputs ALL)
endif()

# selenarium_add_subfolders() - adds every subfolder of the current one that has a
# CMakeLists.txt (tools, tests and resources keep one folder per tool, group or program).
macro(selenarium_add_subfolders)
  file(GLOB _selenarium_subfolders LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(_d ${_selenarium_subfolders})
    if(IS_DIRECTORY "${_d}" AND EXISTS "${_d}/CMakeLists.txt")
      add_subdirectory("${_d}")
    endif()
  endforeach()
endmacro()

# selenarium_fuzz_test(TARGET TEST SOURCES a.cpp... SEEDS script.py args... [SECONDS s])
#   A libFuzzer target built with clang under AddressSanitizer and UBSan (host build only,
#   sources by absolute path); the ctest test TEST runs it for SECONDS (default 10) from the
#   seeds the script makes (tests/harness/run_fuzz.sh, which also serves longer runs).
function(selenarium_fuzz_test target test)
  cmake_parse_arguments(T "" "SECONDS" "SOURCES;SEEDS" ${ARGN})
  if(SELENARIUM_WINDOWS OR NOT SELENARIUM_BUILD_TESTS)
    return()
  endif()
  find_program(SELENARIUM_CLANGXX NAMES clang++ clang++-14)
  if(NOT SELENARIUM_CLANGXX)
    message(FATAL_ERROR "clang++ is needed for the fuzz targets (scripts/setup.sh installs it)")
  endif()
  if(NOT T_SECONDS)
    set(T_SECONDS 10)
  endif()
  set(headers)
  foreach(source ${T_SOURCES})
    get_filename_component(dir "${source}" DIRECTORY)
    file(GLOB dir_headers "${dir}/*.h")
    list(APPEND headers ${dir_headers})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(fuzzer "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  add_custom_command(OUTPUT "${fuzzer}"
    COMMAND "${SELENARIUM_CLANGXX}" -std=c++17 -g -O1 ${SELENARIUM_WARNINGS}
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I "${CMAKE_SOURCE_DIR}" ${T_SOURCES} -o "${fuzzer}"
    DEPENDS ${T_SOURCES} ${headers}
    COMMENT "Building the fuzz target ${target} with clang"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${fuzzer}")
  add_test(NAME ${test}
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/harness/run_fuzz.sh" "${fuzzer}" ${T_SECONDS} ${T_SEEDS})
  set_tests_properties(${test} PROPERTIES LABELS unit TIMEOUT 180)
endfunction()
