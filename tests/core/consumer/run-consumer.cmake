# Installs the build BUILD_DIR as the README says (prefix /usr/local), staged below WORK_DIR/root,
# then, against that installation alone:
# - checks that the shared objects' run-time names and the package version file agree on which
#   versions are compatible (VERSION: the project's version; LIBDIR: the library directory below
#   the prefix; READELF: the program that reads the run-time names);
# - configures, builds and runs the consumer in CONSUMER_SOURCE_DIR;
# - builds the README's first program (README: the README.md; its CMake and C++ blocks);
# - builds the README's SASL program (its C block) and runs it with libsasl2 pointed at the
#   installed plug-in folder (SASL_PLUGIN_DIR, relative to the prefix or absolute), which loads
#   the installed plug-in and answers with its first response;
# - configures and builds the example program in EXAMPLE_SOURCE_DIR on its own, and runs it with
#   --help (it needs the demo service for more).
file(REMOVE_RECURSE "${WORK_DIR}")
set(root "${WORK_DIR}/root")
set(prefix "${root}/usr/local")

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
        "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_C_COMPILER=${C_COMPILER}"
        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_C_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}"
        --no-warn-unused-cli ${ARGN})
    run("${CMAKE_COMMAND}" --build "${WORK_DIR}/${name}")
endfunction()

# readme_block(<variable> <language> <first line>): the README's fenced block of that language
# whose first line is the one given.
function(readme_block variable language first_line)
    file(READ "${README}" readme)
    string(FIND "${readme}" "```${language}\n${first_line}\n" start)
    if(start LESS 0)
        message(FATAL_ERROR "The README has no ${language} block that starts with: ${first_line}")
    endif()
    string(LENGTH "```${language}\n" fence)
    math(EXPR start "${start} + ${fence}")
    string(SUBSTRING "${readme}" ${start} -1 rest)
    string(FIND "${rest}" "```" end)
    string(SUBSTRING "${rest}" 0 ${end} block)
    set(${variable} "${block}" PARENT_SCOPE)
endfunction()

# The staging root keeps an absolute plug-in folder out of the system's.
run("${CMAKE_COMMAND}" -E env "DESTDIR=${root}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr/local)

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

# The README's first program, with the README's CMakeLists.txt.
readme_block(readme_cmake cmake "cmake_minimum_required(VERSION 3.25)")
readme_block(readme_program cpp "// main.cpp: prints the titles of the account's task lists.")
file(WRITE "${WORK_DIR}/readme-src/CMakeLists.txt" "${readme_cmake}")
file(WRITE "${WORK_DIR}/readme-src/main.cpp" "${readme_program}")
configure_and_build(readme "${WORK_DIR}/readme-src")

# The README's SASL program, through the real libsasl2, which finds the plug-in in the installed
# folder only (SASL_PATH replaces its own).
readme_block(readme_sasl c "// xoauth2.c: prints the XOAUTH2 first response for a user name and an access token.")
file(WRITE "${WORK_DIR}/readme-sasl-src/xoauth2.c" "${readme_sasl}")
file(WRITE "${WORK_DIR}/readme-sasl-src/CMakeLists.txt" [[
cmake_minimum_required(VERSION 3.25)
project(xoauth2 LANGUAGES C)
find_library(SASL2_LIBRARY sasl2 REQUIRED)
add_executable(xoauth2 xoauth2.c)
target_link_libraries(xoauth2 PRIVATE "${SASL2_LIBRARY}")
]])
configure_and_build(readme-sasl "${WORK_DIR}/readme-sasl-src")
if(IS_ABSOLUTE "${SASL_PLUGIN_DIR}")
    set(plugin_dir "${root}${SASL_PLUGIN_DIR}")
else()
    set(plugin_dir "${prefix}/${SASL_PLUGIN_DIR}")
endif()
if(NOT EXISTS "${plugin_dir}/libmossfenxoauth2.so")
    message(FATAL_ERROR "The plug-in is not installed in ${plugin_dir}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "SASL_PATH=${plugin_dir}" "${WORK_DIR}/readme-sasl/xoauth2"
                        jane@example.org ya29.token
                RESULT_VARIABLE result OUTPUT_VARIABLE response ERROR_VARIABLE errors)
string(ASCII 1 soh)
set(expected "user=jane@example.org${soh}auth=Bearer ya29.token${soh}${soh}")
if(NOT result EQUAL 0 OR NOT response STREQUAL expected)
    message(FATAL_ERROR "The installed plug-in did not answer through libsasl2 (${result}):\n${response}\n${errors}")
endif()

configure_and_build(example "${EXAMPLE_SOURCE_DIR}")
run("${WORK_DIR}/example/vantrel-example" --help)
if(NOT output MATCHES "--service")
    message(FATAL_ERROR "Unexpected help of the example program:\n${output}")
endif()
