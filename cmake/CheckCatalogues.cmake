# cmake -DLUPDATE=<program> -DSOURCES_LIST=<lupdate list file> "-DTS_FILES=<a.ts;b.ts>" -DWORK_DIR=<dir>
#       -P CheckCatalogues.cmake
# Fails when a source catalogue is not what the target update_translations makes of the code: a
# text of the code missing from it, or a text of it gone from the code. SOURCES_LIST names the
# libraries' sources and include paths, one a line, as lupdate reads them.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(stale "")
foreach(ts IN LISTS TS_FILES)
    get_filename_component(language_dir "${ts}" DIRECTORY)
    get_filename_component(language "${language_dir}" NAME)
    set(copy "${WORK_DIR}/${language}.ts")
    configure_file("${ts}" "${copy}" COPYONLY)
    execute_process(COMMAND "${LUPDATE}" "@${SOURCES_LIST}" -ts "${copy}" -locations none -no-obsolete -silent
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed (${result}) on ${ts}:\n${output}")
    endif()
    file(READ "${ts}" committed)
    file(READ "${copy}" updated)
    if(NOT committed STREQUAL updated)
        list(APPEND stale "${ts}")
    endif()
endforeach()
if(stale)
    list(JOIN stale "\n  " stale_text)
    message(FATAL_ERROR "Source catalogues not up to date with the code:\n  ${stale_text}\n"
                        "Build the target update_translations and commit the result.")
endif()
