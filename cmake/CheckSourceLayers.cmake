# Run by the build (cmake -P) whenever a file below src/ changes: fails when a top-level folder of src/ includes a
# folder listed after it in AERIVO_SRC_FOLDERS (src/CMakeLists.txt), which is how a cycle between folders would
# start. Inputs: SRC (the src/ folder), FOLDERS (the ;-list, lowest layer first; a folder inside a grouping folder
# is listed as "group/name"), STAMP (touched when all is well).
set(problems "")
list(LENGTH FOLDERS count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    list(GET FOLDERS ${index} folder)
    file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp ${SRC}/${folder}/*.inl)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"src/[^/\"]+/")
        foreach(line ${includes})
            # The included file's folder below src/, then the listed folder holding it (a grouped one is
            # "group/name").
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"src/([^\"]*)/[^/\"]*\".*$" "\\1" target "${line}")
            string(REGEX REPLACE "^([^/]+/[^/]+).*$" "\\1" grouped "${target}")
            string(REGEX REPLACE "^([^/]+).*$" "\\1" target "${target}")
            list(FIND FOLDERS ${target} topIndex)
            list(FIND FOLDERS ${grouped} groupedIndex)
            if(topIndex EQUAL -1 AND NOT groupedIndex EQUAL -1)
                set(target ${grouped})
            endif()
            if(target STREQUAL folder)
                continue()
            endif()
            list(FIND FOLDERS ${target} targetIndex)
            if(targetIndex GREATER index OR targetIndex EQUAL -1)
                file(RELATIVE_PATH shown ${SRC}/.. ${file})
                string(APPEND problems "\n  ${shown} includes src/${target}/, which is not below src/${folder}/")
            endif()
        endforeach()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "A folder of src/ may include only the folders listed before it in AERIVO_SRC_FOLDERS "
                        "(src/CMakeLists.txt):${problems}")
endif()
file(TOUCH ${STAMP})
