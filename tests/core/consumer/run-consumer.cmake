# Installs the build BUILD_DIR into WORK_DIR/prefix, then, against that prefix alone:
# - checks that the shared objects' run-time names and the package version file agree on which
#   versions are compatible (VERSION: the project's version; LIBDIR: the library directory below
#   the prefix; READELF: the program that reads the run-time names);
# - configures, builds and runs the consumer in CONSUMER_SOURCE_DIR;
# - configures and builds the example program in EXAMPLE_SOURCE_DIR on its own, and runs it with
#   --help (it needs the demo service for more).
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Failed (${result}): ${ARGN}\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

# configure_and_build(<name> <source dir>): a project built against the prefix, in WORK_DIR/<name>,
# with no C++ standard set.
function(configure_and_build name source_dir)
    run("${CMAKE_COMMAND}" -S "${source_dir}" -B "${WORK_DIR}/${name}" -G "${GENERATOR}"
        "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}" ${ARGN})
    run("${CMAKE_COMMAND}" --build "${WORK_DIR}/${name}")
endfunction()

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

# While the major version is 0 a new minor version may break the interface: the version file
# accepts only the same major.minor, and the run-time names carry both.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" major_minor "${VERSION}")
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(soversion "${major}")
if(major EQUAL 0)
    set(soversion "${major}.${minor}")
endif()
# accepts(<version> <variable>): whether find_package(Vantrel <version>) takes the installed package.
function(accepts version variable)
    set(PACKAGE_FIND_VERSION "${version}")
    string(REPLACE "." ";" parts "${version}")
    list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
    list(GET parts 1 PACKAGE_FIND_VERSION_MINOR)
    set(PACKAGE_FIND_VERSION_COUNT 2)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
    include("${prefix}/${LIBDIR}/cmake/Vantrel/VantrelConfigVersion.cmake")
    set(${variable} ${PACKAGE_VERSION_COMPATIBLE} PARENT_SCOPE)
endfunction()
accepts("${major}.${minor}" same)
if(NOT same)
    message(FATAL_ERROR "The package ${VERSION} refuses consumers of ${major}.${minor}")
endif()
if(major EQUAL 0)
    math(EXPR next_minor "${minor} + 1")
    accepts("${major}.${next_minor}" next)
    if(next)
        message(FATAL_ERROR "The package ${VERSION} accepts consumers of ${major}.${next_minor}")
    endif()
endif()
string(REPLACE "." "\\." soversion_pattern "${soversion}")
foreach(library IN ITEMS Core Calendar People Drive Tasks Blogger Latitude Maps)
    set(file "${prefix}/${LIBDIR}/libVantrel${library}.so")
    run("${READELF}" -d "${file}")
    if(NOT output MATCHES "\\(SONAME\\)[^\n]*\\[libVantrel${library}\\.so\\.${soversion_pattern}\\]")
        message(FATAL_ERROR "${file}: not the run-time name libVantrel${library}.so.${soversion}:\n${output}")
    endif()
    if(NOT EXISTS "${prefix}/${LIBDIR}/libVantrel${library}.so.${soversion}")
        message(FATAL_ERROR "libVantrel${library}.so.${soversion} is not installed")
    endif()
endforeach()

configure_and_build(consumer "${CONSUMER_SOURCE_DIR}")
run("${WORK_DIR}/consumer/vantrelconsumer")
set(expected "someone@example.com https://www.googleapis.com/auth/calendar managed empty")
string(STRIP "${output}" output)
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "Unexpected output of the consumer:\n${output}\nexpected:\n${expected}")
endif()

configure_and_build(example "${EXAMPLE_SOURCE_DIR}")
run("${WORK_DIR}/example/vantrel-example" --help)
if(NOT output MATCHES "--service")
    message(FATAL_ERROR "Unexpected help of the example program:\n${output}")
endif()
