# Shared build rules of the Vantrel libraries and their tests.

# Every installed header is reached as <vantrel/...>, in the tree as when installed: the build tree's
# include directory holds vantrel/<dir>/<header> (links to the sources of the public headers only)
# and the export headers, vantrel/<name>_export.h. Headers that are not installed stay out of it.
set(VANTREL_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include")
# Generated headers the libraries use internally.
set(VANTREL_PRIVATE_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include-private")

# The shared objects' version: while the major version is 0 every minor version may break the
# interface, so the run-time name carries major.minor (libVantrelCore.so.0.1), as the package
# version file (SameMinorVersion) does at configure time. From 1.0 on it is the major version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(VANTREL_SOVERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
else()
    set(VANTREL_SOVERSION "${PROJECT_VERSION_MAJOR}")
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/vantrel_hosts_p.h.in"
               "${VANTREL_PRIVATE_INCLUDE_DIR}/vantrel_hosts_p.h" @ONLY)

# vantrel_add_library(<target> NAME <Name> [PLATFORM] SOURCES ... [HEADERS ...]
#                     [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# Builds a shared library (target alias and export name Vantrel::<Name>, version VANTREL_SOVERSION,
# requiring C++20 of whoever uses it) with its export header, and installs it with its headers.
# Besides the export macro, the export header defines the tests
# export macro (<EXPORT MACRO BASE>_TESTS_EXPORT, VANTRELCORE_TESTS_EXPORT say) for the functions
# exported only so that the test suite (and the benchmarks, which time the same private steps) can
# call them: it is the export macro in a build with the tests or the benchmarks
# (VANTREL_BUILD_TESTS, VANTREL_BUILD_BENCHMARKS) and empty otherwise, so that a shipped library
# keeps them hidden. The library is:
# - a service library (src/<dir>): libVantrel<Name>, export header vantrel<name>_export.h (macro
#   VANTREL<NAME>_EXPORT);
# - with PLATFORM, one of our stand-ins for a platform library (platform/<dir>): lib<Name>, export
#   header <name>_export.h (macro <NAME>_EXPORT).
# Either way the headers are included as <vantrel/<dir>/<header>> and go to include/vantrel/<dir>, the
# export header (<vantrel/<name>_export.h>) to include/vantrel.
function(vantrel_add_library target)
    cmake_parse_arguments(ARG "PLATFORM" "NAME" "SOURCES;HEADERS;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
    string(TOLOWER "${ARG_NAME}" lower)
    if(ARG_PLATFORM)
        set(output_name ${ARG_NAME})
        set(export_base ${lower})
    else()
        set(output_name Vantrel${ARG_NAME})
        set(export_base vantrel${lower})
    endif()
    add_library(${target} SHARED ${ARG_SOURCES} ${ARG_HEADERS})
    add_library(Vantrel::${ARG_NAME} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${output_name}
        EXPORT_NAME ${ARG_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${VANTREL_SOVERSION}
        # Installed side by side: each finds its Vantrel dependencies next to itself.
        INSTALL_RPATH "$ORIGIN")
    string(TOUPPER "${export_base}" macro_base)
    if(VANTREL_BUILD_TESTS OR VANTREL_BUILD_BENCHMARKS)
        set(tests_export "#define ${macro_base}_TESTS_EXPORT ${macro_base}_EXPORT")
    else()
        set(tests_export "#define ${macro_base}_TESTS_EXPORT")
    endif()
    set(tests_export_content "\n/* Exported for the tests and benchmarks only: empty in a build without them. */\n${tests_export}\n")
    generate_export_header(${target}
        BASE_NAME ${export_base}
        EXPORT_FILE_NAME "${VANTREL_INCLUDE_DIR}/vantrel/${export_base}_export.h"
        CUSTOM_CONTENT_FROM_VARIABLE tests_export_content)
    get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(MAKE_DIRECTORY "${VANTREL_INCLUDE_DIR}/vantrel/${dir}")
    foreach(header IN LISTS ARG_HEADERS)
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${VANTREL_INCLUDE_DIR}/vantrel/${dir}/${header}"
             SYMBOLIC)
    endforeach()
    target_include_directories(${target}
        PUBLIC
            "$<BUILD_INTERFACE:${VANTREL_INCLUDE_DIR}>"
            "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>"
        PRIVATE
            "${CMAKE_CURRENT_SOURCE_DIR}"
            "${VANTREL_PRIVATE_INCLUDE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
    # The headers need C++20 (defaulted comparisons): applications get it with the target.
    target_compile_features(${target} PUBLIC cxx_std_20)
    install(TARGETS ${target} EXPORT VantrelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${ARG_HEADERS} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/vantrel/${dir}")
    install(FILES "${VANTREL_INCLUDE_DIR}/vantrel/${export_base}_export.h"
            DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/vantrel")
endfunction()

# vantrel_add_platform_library(<target> SOURCES ... [HEADERS ...] [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# Short for vantrel_add_library(<target> PLATFORM NAME <target> ...): a platform stand-in named like
# its target.
function(vantrel_add_platform_library target)
    vantrel_add_library(${target} PLATFORM NAME ${target} ${ARGN})
endfunction()

# vantrel_add_sasl_module(<target> <output directory>)
# One build of the XOAUTH2 SASL module (libmossfenxoauth2, sources in src/saslplugin), alone in its
# output directory so that the directory can serve as a plug-in path holding only this module. Plain
# C; it links neither libsasl2 nor Qt, only the C runtime.
function(vantrel_add_sasl_module target outdir)
    find_path(VANTREL_SASL_INCLUDE_DIR sasl/saslplug.h REQUIRED)
    set(dir "${PROJECT_SOURCE_DIR}/src/saslplugin")
    add_library(${target} MODULE
        "${dir}/xoauth2plugin.c"
        "${dir}/xoauth2plugin.h"
        "${dir}/plugin_common.c"
        "${dir}/plugin_common.h")
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME mossfenxoauth2
        PREFIX lib
        C_VISIBILITY_PRESET hidden
        LIBRARY_OUTPUT_DIRECTORY "${outdir}")
    target_compile_definitions(${target} PRIVATE MOSSFEN_BUILDING_PLUGIN)
    target_include_directories(${target} PRIVATE "${VANTREL_SASL_INCLUDE_DIR}")
    # Every symbol must resolve in the C runtime: nothing of libsasl2 is linked.
    target_link_options(${target} PRIVATE "LINKER:-z,defs")
endfunction()

# vantrel_add_test(<name> SOURCES ... [LINK ...] [ENVIRONMENT ...] [WRAPPER cmd...])
# A QtTest executable tst_<name>, registered with CTest as <name>. The loopback fake service, its
# fixture and the log capture come from VantrelTestSupport (testing/). The test needs the fixtures
# VANTREL_TEST_FIXTURES names (the API conformance check over the requests it sends), unless it is
# one of VANTREL_TESTS_WITHOUT_REQUESTS.
function(vantrel_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK;ENVIRONMENT;WRAPPER" ${ARGN})
    add_executable(tst_${name} ${ARG_SOURCES})
    target_link_libraries(tst_${name} PRIVATE Qt6::Test VantrelTestSupport ${ARG_LINK})
    # Tests also reach the libraries' own private headers ("core/sessionlog_p.h", <job_p.h>).
    target_include_directories(tst_${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/core/private"
                               "${PROJECT_SOURCE_DIR}/platform" "${VANTREL_PRIVATE_INCLUDE_DIR}")
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:tst_${name}>)
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "${VANTREL_TEST_ENVIRONMENT};${ARG_ENVIRONMENT}")
    set_property(GLOBAL APPEND PROPERTY VANTREL_TESTS ${name})
    if(NOT name IN_LIST VANTREL_TESTS_WITHOUT_REQUESTS)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${VANTREL_TEST_FIXTURES}")
    endif()
endfunction()
