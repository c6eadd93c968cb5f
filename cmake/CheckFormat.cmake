# cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<top of the sources> -P CheckFormat.cmake
# Fails when clang-format would change any C or C++ source of the project (.clang-format at the top).
set(files "")
foreach(dir IN ITEMS src platform testing tests examples bench tools)
    file(GLOB_RECURSE found LIST_DIRECTORIES false
        "${SOURCE_DIR}/${dir}/*.c" "${SOURCE_DIR}/${dir}/*.cpp" "${SOURCE_DIR}/${dir}/*.h")
    list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Sources not in the project's format: run clang-format -i on the files above")
endif()
