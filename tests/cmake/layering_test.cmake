# The building-order check on small source trees: what it lets through and what it stops.
# Run with -DPM_CHECK=<CheckLayering.cmake> -DPM_WORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25)

set(failures 0)
set(layers "platform,core,gameplay,ui")

# Writes a tree of files: pairs of relative path and contents.
function(tree root)
    file(REMOVE_RECURSE "${root}")
    set(args ${ARGN})
    list(LENGTH args n)
    math(EXPR last "${n} - 1")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET args ${i} path)
        list(GET args ${j} text)
        file(WRITE "${root}/${path}" "${text}")
    endforeach()
endfunction()

# Runs the check of `folder` (allowed: `allowed`) on `root`; expects status 0 or not, and
# every further argument in its output.
function(expect name root folder allowed wantOk)
    execute_process(COMMAND ${CMAKE_COMMAND} -DPM_SRC=${root} -DPM_FOLDER=${folder} -DPM_ALLOWED=${allowed}
                            -DPM_LAYERS=${layers} -DPM_STAMP=${root}/ok.stamp -P ${PM_CHECK}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(bad "")
    if(wantOk AND NOT status EQUAL 0)
        set(bad "failed: ${out}")
    elseif(NOT wantOk AND status EQUAL 0)
        set(bad "passed, but it should have failed")
    endif()
    if(wantOk AND NOT EXISTS "${root}/ok.stamp")
        set(bad "${bad} (no stamp written)")
    endif()
    foreach(text IN LISTS ARGN)
        string(FIND "${out}" "${text}" at)
        if(at EQUAL -1)
            set(bad "${bad} output lacks '${text}': ${out}")
        endif()
    endforeach()
    if(bad)
        message("FAIL ${name}: ${bad}")
        math(EXPR f "${failures} + 1")
        set(failures ${f} PARENT_SCOPE)
    else()
        message("ok   ${name}")
    endif()
endfunction()

set(root "${PM_WORK}/clean")
tree("${root}"
    "core/a.h" "#pragma once\n#include <vector>\n#include \"platform/math/vec.h\"\n#include \"a2.h\"\n#include \"../core/b.h\"\n"
    "core/b.h" "#pragma once\n"
    "core/a2.h" "#pragma once\n"
    "platform/p.cpp" "#include \"ui/y.h\"\n" # platform/ui/y.h, next to it
    "platform/ui/y.h" "#pragma once\n")
expect("own and earlier folders pass" "${root}" core "platform,core" TRUE)
expect("a platform file reaching its own ui/ passes" "${root}" platform "platform" TRUE)

set(root "${PM_WORK}/later")
tree("${root}"
    "core/ok.h" "#pragma once\n"
    "core/sub/bad.cpp" "// a file of core\n\n#include \"gameplay/g.h\"\n#  include <ui/w.h>\n"
    "gameplay/g.h" "#pragma once\n")
expect("a later folder stops the build with file and line" "${root}" core "platform,core" FALSE
       "core/ may include only platform, core"
       "src/core/sub/bad.cpp:3: includes gameplay/g.h (gameplay/ comes after core/)"
       "src/core/sub/bad.cpp:4: includes ui/w.h")

set(root "${PM_WORK}/relative")
tree("${root}"
    "gameplay/x.h" "#pragma once\n#include \"../ui/w.h\"\n"
    "ui/w.h" "#pragma once\n")
expect("a relative path to a later folder is caught" "${root}" gameplay "platform,core,gameplay" FALSE
       "src/gameplay/x.h:2: includes ../ui/w.h (ui/ comes after gameplay/)")

set(root "${PM_WORK}/platform")
tree("${root}"
    "platform/render/r.h" "#pragma once\n#include \"core/z.h\"\n"
    "core/z.h" "#pragma once\n")
expect("the platform includes no game folder" "${root}" platform "platform" FALSE
       "src/platform/render/r.h:2: includes core/z.h")

file(REMOVE_RECURSE "${PM_WORK}")
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} layering case(s) failed")
endif()
