# Fails when a file below src/<folder>/ includes a header of a folder that comes later in
# the building order. Run as a build step (cmake -P), once per folder:
#   -DPM_SRC=<src root> -DPM_FOLDER=<folder> -DPM_ALLOWED=<a,b,...> -DPM_LAYERS=<a,b,...>
#   -DPM_STAMP=<file written when the folder is clean>
# A quoted include that exists next to the including file is taken from there (so
# "../social/x.h" counts as social/); any other include by its first path component.

cmake_minimum_required(VERSION 3.25)

foreach(var PM_SRC PM_FOLDER PM_ALLOWED PM_LAYERS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckLayering.cmake needs -D${var}=...")
    endif()
endforeach()
string(REPLACE "," ";" allowed "${PM_ALLOWED}")
string(REPLACE "," ";" layers "${PM_LAYERS}")
get_filename_component(src "${PM_SRC}" ABSOLUTE)

file(GLOB_RECURSE files "${src}/${PM_FOLDER}/*.h" "${src}/${PM_FOLDER}/*.hpp" "${src}/${PM_FOLDER}/*.cpp")
set(problems "")
foreach(file IN LISTS files)
    file(READ "${file}" text)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*[\"<][^\">\n]+[\">]" includes "${text}")
    if(NOT includes)
        continue()
    endif()
    get_filename_component(here "${file}" DIRECTORY)
    file(RELATIVE_PATH shown "${src}" "${file}")
    foreach(directive IN LISTS includes)
        string(REGEX REPLACE "^#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]$" "\\1" quote "${directive}")
        string(REGEX REPLACE "^#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]$" "\\2" path "${directive}")
        set(top "")
        if(quote STREQUAL "\"" AND EXISTS "${here}/${path}")
            get_filename_component(target "${here}/${path}" ABSOLUTE)
            file(RELATIVE_PATH rel "${src}" "${target}")
            if(NOT rel MATCHES "^\\.\\.")
                string(REGEX REPLACE "/.*" "" top "${rel}")
            endif()
        else()
            string(REGEX REPLACE "/.*" "" top "${path}")
            if(top STREQUAL path)
                set(top "") # no folder: a file of the same folder or a system header
            endif()
        endif()
        if(top STREQUAL "" OR NOT top IN_LIST layers OR top IN_LIST allowed)
            continue()
        endif()
        # The line number: newlines before the first occurrence of this directive.
        string(FIND "${text}" "${directive}" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" newlines "${before}")
        list(LENGTH newlines line)
        math(EXPR line "${line} + 1")
        string(APPEND problems "\n  src/${shown}:${line}: includes ${path} (${top}/ comes after ${PM_FOLDER}/)")
    endforeach()
endforeach()

if(problems)
    string(REPLACE ";" ", " shownAllowed "${allowed}")
    message(FATAL_ERROR "${PM_FOLDER}/ may include only ${shownAllowed}:${problems}")
endif()
if(DEFINED PM_STAMP)
    file(WRITE "${PM_STAMP}" "${PM_FOLDER}/ includes no later folder\n")
endif()
