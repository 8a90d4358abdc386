# Runs cmake/CheckTestIncludes.cmake on a small planted tests/ tree (cmake -P, WORK is a scratch folder): includes by
# name pass; a relative include fails, naming the file and the line.
cmake_minimum_required(VERSION 3.25)
set(check ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckTestIncludes.cmake)
set(root ${WORK}/test-includes)

function(run_check result output)
    file(REMOVE ${root}/stamp)
    execute_process(COMMAND ${CMAKE_COMMAND} -DTESTS=${root}/tests -DSTAMP=${root}/stamp -P ${check}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${root})
file(WRITE ${root}/tests/support/GameTest.h "#pragma once\n")
file(WRITE ${root}/tests/src/game/flying/PlaneTests.cpp "#include \"GameTest.h\"\n#include \"src/game/Plane.h\"\n")
run_check(code output)
if(NOT code EQUAL 0 OR NOT EXISTS ${root}/stamp)
    message(FATAL_ERROR "The check failed includes by name:\n${output}")
endif()

file(WRITE ${root}/tests/src/game/flying/PlantedTests.cpp "#include \"../GameTest.h\"\n")
run_check(code output)
string(FIND "${output}" "tests/src/game/flying/PlantedTests.cpp: #include \"../GameTest.h\"" at)
if(code EQUAL 0 OR EXISTS ${root}/stamp OR at EQUAL -1)
    message(FATAL_ERROR "The check did not fail on the planted relative include:\n${output}")
endif()
