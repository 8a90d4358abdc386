# Runs cmake/CheckEngineLayers.cmake on small planted trees (cmake -P, WORK is a scratch folder): a tree that keeps
# its table passes and touches the stamp; planting an upward include, an include of src/ or a folder without a row
# fails, naming the file and the fault.
cmake_minimum_required(VERSION 3.25)
set(check ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckEngineLayers.cmake)

function(plant root)
    file(REMOVE_RECURSE ${root})
    file(WRITE ${root}/docs/engine.md "Layers:\n\n| Folder | May include |\n| --- | --- |\n"
                                      "| `core` | none |\n| `render` | `core` |\n| `ui` | `core`, `render` |\n")
    file(WRITE ${root}/engine/core/Object.h "#pragma once\n")
    file(WRITE ${root}/engine/render/Mesh.h "#pragma once\n#include \"engine/core/Object.h\"\n#include <vector>\n")
    file(WRITE ${root}/engine/ui/Image.cpp "#include \"engine/render/Mesh.h\"\n  #  include \"engine/ui/Image.h\"\n")
endfunction()

function(run_check root result output)
    file(REMOVE ${root}/stamp)
    execute_process(COMMAND ${CMAKE_COMMAND} -DENGINE=${root}/engine -DTABLE=${root}/docs/engine.md
                            -DSTAMP=${root}/stamp -P ${check}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_failure root fault)
    run_check(${root} code output)
    if(code EQUAL 0 OR EXISTS ${root}/stamp)
        message(FATAL_ERROR "The check passed a tree with: ${fault}")
    endif()
    string(FIND "${output}" "${fault}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The check failed without naming \"${fault}\":\n${output}")
    endif()
endfunction()

set(root ${WORK}/layers)
plant(${root})
run_check(${root} code output)
if(NOT code EQUAL 0 OR NOT EXISTS ${root}/stamp)
    message(FATAL_ERROR "The check failed a tree that keeps its table:\n${output}")
endif()

file(WRITE ${root}/engine/render/Planted.cpp "#include \"engine/core/Object.h\"\n#include \"engine/ui/Image.h\"\n")
expect_failure(${root} "engine/render/Planted.cpp includes engine/ui/, which engine/render/ may not include")

plant(${root})
file(WRITE ${root}/engine/core/Planted.h "#pragma once\n#include \"engine/render/Mesh.h\"\n")
expect_failure(${root} "engine/core/Planted.h includes engine/render/, which engine/core/ may not include")

plant(${root})
file(WRITE ${root}/engine/ui/Planted.h "#pragma once\n#include \"src/game/Plane.h\"\n")
expect_failure(${root} "engine/ui/Planted.h includes src/")

plant(${root})
file(WRITE ${root}/engine/audio/Clip.h "#pragma once\n")
expect_failure(${root} "engine/audio/ has no row in the table")
