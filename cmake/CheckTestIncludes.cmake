# Run by the build (cmake -P) whenever a test source changes: fails on a relative include ("../...") below tests/.
# A fixture that tests of more than one folder share lives in tests/support/ and is included by its name. Inputs:
# TESTS (the tests/ folder), STAMP (touched when all is well); paths absolute.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files ${TESTS}/*.h ${TESTS}/*.cpp ${TESTS}/*.inl)
set(problems "")
foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    foreach(line ${includes})
        file(RELATIVE_PATH shown ${TESTS}/.. ${file})
        string(STRIP "${line}" line)
        string(APPEND problems "\n  ${shown}: ${line}")
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "Tests include shared fixtures from tests/support/ by name, never by a relative path:"
                        "${problems}")
endif()
file(TOUCH ${STAMP})
