# Removes what `cmake --install` of a build folder puts in place. The build's own install into
# a scratch folder gives the file list, so nothing depends on a manifest from an earlier run;
# the same files are removed under DESTDIR and the prefix, then the game's own folders once
# empty. Run as: DESTDIR=... cmake -DBUILD_DIR=build -P cmake/uninstall.cmake
if(NOT BUILD_DIR)
  message(FATAL_ERROR "uninstall: give -DBUILD_DIR=<build folder>")
endif()
get_filename_component(BUILD_DIR ${BUILD_DIR} ABSOLUTE)
set(scratch ${BUILD_DIR}/uninstall-scratch)
file(REMOVE_RECURSE ${scratch})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${scratch} ${CMAKE_COMMAND} --install ${BUILD_DIR}
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  file(REMOVE_RECURSE ${scratch})
  message(FATAL_ERROR "uninstall: the install into ${scratch} failed")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${scratch} ${scratch}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${scratch} ${scratch}/*)
file(REMOVE_RECURSE ${scratch})

foreach(file ${installed})
  set(target "$ENV{DESTDIR}/${file}")
  if(EXISTS "${target}" OR IS_SYMLINK "${target}")
    message(STATUS "Removing ${target}")
    file(REMOVE "${target}")
  endif()
endforeach()
# Deepest first, so a game folder inside another empties before its parent.
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  get_filename_component(name ${folder} NAME)
  set(target "$ENV{DESTDIR}/${folder}")
  if(name STREQUAL "vornathel" AND IS_DIRECTORY "${target}")
    # rmdir leaves a folder that still holds anything.
    execute_process(COMMAND rmdir "${target}" RESULT_VARIABLE kept ERROR_QUIET)
    if(NOT kept)
      message(STATUS "Removing ${target}/")
    endif()
  endif()
endforeach()
