# The building order of src/: a folder may include its own headers and those of the folders
# before it, never a later one. Each folder's check runs as a build step (CheckLayering.cmake)
# whenever one of its files changes, and its library waits for it, so an include of a later
# folder fails the build with the file and line.
set(PM_LAYERS platform core gameplay shop minigame rewards social charshop arcade ui content app)

function(pm_check_layering target folder)
    list(FIND PM_LAYERS ${folder} index)
    if(index EQUAL -1)
        message(FATAL_ERROR "pm_check_layering: '${folder}' is not in PM_LAYERS")
    endif()
    list(SUBLIST PM_LAYERS 0 ${index} allowed)
    list(APPEND allowed ${folder})
    list(JOIN allowed "," allowedArg)
    list(JOIN PM_LAYERS "," layersArg)
    set(root ${CMAKE_SOURCE_DIR}/src)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${folder}/*.h ${root}/${folder}/*.hpp ${root}/${folder}/*.cpp)
    set(stamp ${CMAKE_BINARY_DIR}/layering/${folder}.ok)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DPM_SRC=${root} -DPM_FOLDER=${folder} -DPM_ALLOWED=${allowedArg}
                -DPM_LAYERS=${layersArg} -DPM_STAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
        DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
        COMMENT "Checking that ${folder}/ includes no later folder"
        VERBATIM)
    add_custom_target(${target}_layering ALL DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layering)
endfunction()
