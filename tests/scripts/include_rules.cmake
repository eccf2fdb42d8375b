# Fails when a file in src/ includes from a folder its library may not use.
#   cmake -DRULES=include_rules.txt -DSOURCE=src -P include_rules.cmake
# RULES holds one line per library folder, "folder: allowed folders". A subfolder
# without a library of its own (dialogs/named) belongs to the folder above it; a
# header under a private/ folder may be included only from its own library's folder.

cmake_minimum_required(VERSION 3.25)

file(STRINGS ${RULES} rule_lines)
set(folders "")
foreach(line IN LISTS rule_lines)
  string(REGEX MATCH "^([^:]+): (.*)$" _ "${line}")
  list(APPEND folders ${CMAKE_MATCH_1})
  string(REPLACE " " ";" allowed_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# The library folder a path in src/ belongs to: the longest folder that is its own or
# an ancestor; empty when none is.
function(owner path out)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER best_length)
      set(best ${folder})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(problems "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/*.h ${SOURCE}/*.cpp)
foreach(source IN LISTS sources)
  get_filename_component(dir ${source} DIRECTORY)
  owner("${dir}" from)
  if(from STREQUAL "")
    string(APPEND problems "${source}: its folder has no library\n")
    continue()
  endif()
  file(STRINGS ${SOURCE}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
    set(included ${CMAKE_MATCH_1})
    get_filename_component(included_dir ${included} DIRECTORY)
    owner("${included_dir}" to)
    if(to STREQUAL "")
      string(APPEND problems "${source}: includes \"${included}\", which is in no library's folder\n")
    elseif(NOT to IN_LIST allowed_${from})
      string(APPEND problems "${source}: includes \"${included}\" from ${to}/, which ${from}/ does not link\n")
    elseif(included MATCHES "/private/" AND NOT to STREQUAL from)
      string(APPEND problems "${source}: includes \"${included}\", private to ${to}/\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the library links:\n${problems}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files include only from the folders their libraries link")
