# The layer check refuses each include trick planted in a small tree of its own, and passes the
# same tree without it. Run by ctest: cmake -DCHECK=<CheckLayers.cmake> -DWORK=<folder> -P this.
set(tree "${WORK}/layer-check-tree")

function(make_tree)
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/src/app/launch.h" "#pragma once\n")
    file(WRITE "${tree}/src/graph/axes.h" "#pragma once\n#include \"platform/pc/pc.h\"\n")
    file(WRITE "${tree}/src/platform/pc/pc.h" "#pragma once\n")
    file(WRITE "${tree}/src/platform/sdl/sdl_host.h" "#pragma once\n#include \"platform/pc/pc.h\"\n")
    file(WRITE "${tree}/src/platform/printing/printers.h" "#pragma once\n")
    file(WRITE "${tree}/src/app/entry/window_main.cpp" "#include \"platform/sdl/sdl_host.h\"\n")
endfunction()

function(run_check expect_ok what)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expect_ok AND NOT rc EQUAL 0)
        message(FATAL_ERROR "the clean tree was refused:\n${err}")
    elseif(NOT expect_ok AND rc EQUAL 0)
        message(FATAL_ERROR "not refused: ${what}")
    endif()
endfunction()

make_tree()
run_check(TRUE "")

# Each row: the file planted, then the line it holds.
set(plants
    "src/core/records.h|#include \"../app/launch.h\""
    "src/core/records.h|#  include \"graph/axes.h\""
    "src/core/records.h|# include <app/launch.h>"
    "src/graph/plot.cpp|#include \"platform/sdl/sdl_host.h\""
    "src/graph/plot.cpp|#include \"../platform/printing/printers.h\""
    "src/platform/pc/screen.cpp|#include \"platform/printing/printers.h\""
    "src/platform/printing/pdf.cpp|#include \"../sdl/sdl_host.h\""
    "src/platform/web/host.cpp|#include \"platform/sdl/sdl_host.h\"")
foreach(plant ${plants})
    string(REPLACE "|" ";" cells "${plant}")
    list(GET cells 0 file)
    list(GET cells 1 line)
    make_tree()
    file(WRITE "${tree}/${file}" "${line}\n")
    run_check(FALSE "${file}: ${line}")
endforeach()
file(REMOVE_RECURSE "${tree}")
