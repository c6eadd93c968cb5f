# Shared build rules of the Vantrel libraries and their tests.

set(VANTREL_GENERATED_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include")
configure_file("${PROJECT_SOURCE_DIR}/cmake/vantrel_hosts_p.h.in"
               "${VANTREL_GENERATED_INCLUDE_DIR}/vantrel_hosts_p.h" @ONLY)

# vantrel_add_library(<target> NAME <Component> SOURCES ... [HEADERS ...]
#                     [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# Builds the shared library libVantrel<Component> (target Vantrel::<Component>), its export header
# vantrel<component>_export.h (macro VANTREL<COMPONENT>_EXPORT), and installs it with its headers.
function(vantrel_add_library target)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;HEADERS;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
    string(TOLOWER "${ARG_NAME}" lower)
    string(TOUPPER "${ARG_NAME}" upper)
    add_library(${target} SHARED ${ARG_SOURCES} ${ARG_HEADERS})
    add_library(Vantrel::${ARG_NAME} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME Vantrel${ARG_NAME}
        EXPORT_NAME ${ARG_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        # Installed side by side: each finds its Vantrel dependencies next to itself.
        INSTALL_RPATH "$ORIGIN")
    generate_export_header(${target}
        BASE_NAME vantrel${lower}
        EXPORT_FILE_NAME "${VANTREL_GENERATED_INCLUDE_DIR}/vantrel${lower}_export.h")
    target_include_directories(${target}
        PUBLIC
            "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>"
            "$<BUILD_INTERFACE:${VANTREL_GENERATED_INCLUDE_DIR}>"
            "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/Vantrel>"
        PRIVATE
            "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
    install(TARGETS ${target} EXPORT VantrelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    install(FILES ${ARG_HEADERS} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Vantrel/${dir}")
    install(FILES "${VANTREL_GENERATED_INCLUDE_DIR}/vantrel${lower}_export.h"
            DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Vantrel")
endfunction()

# vantrel_add_platform_library(<target> SOURCES ... [HEADERS ...] [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# A small shared stand-in for a platform library (platform/<name>), exported as Vantrel::<target>.
function(vantrel_add_platform_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
    string(TOLOWER "${target}" lower)
    add_library(${target} SHARED ${ARG_SOURCES} ${ARG_HEADERS})
    add_library(Vantrel::${target} ALIAS ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${target}
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH "$ORIGIN")
    generate_export_header(${target}
        BASE_NAME ${lower}
        EXPORT_FILE_NAME "${VANTREL_GENERATED_INCLUDE_DIR}/${lower}_export.h")
    target_include_directories(${target}
        PUBLIC
            "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform>"
            "$<BUILD_INTERFACE:${VANTREL_GENERATED_INCLUDE_DIR}>"
            "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/Vantrel/platform>"
        PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
    install(TARGETS ${target} EXPORT VantrelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    install(FILES ${ARG_HEADERS} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Vantrel/platform/${dir}")
    install(FILES "${VANTREL_GENERATED_INCLUDE_DIR}/${lower}_export.h"
            DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Vantrel/platform")
endfunction()

# vantrel_add_test(<name> SOURCES ... [LINK ...] [ENVIRONMENT ...] [WRAPPER cmd...])
# A QtTest executable tst_<name>, registered with CTest as <name>. The loopback fake service and
# the log capture come from VantrelTestSupport. The test needs the fixtures VANTREL_TEST_FIXTURES
# names (the API conformance check over the requests it sends).
function(vantrel_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK;ENVIRONMENT;WRAPPER" ${ARGN})
    add_executable(tst_${name} ${ARG_SOURCES})
    target_link_libraries(tst_${name} PRIVATE Qt6::Test VantrelTestSupport ${ARG_LINK})
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:tst_${name}>)
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "${VANTREL_TEST_ENVIRONMENT};${ARG_ENVIRONMENT}"
        FIXTURES_REQUIRED "${VANTREL_TEST_FIXTURES}")
endfunction()
