# Runs linework-replay in a fresh directory and checks how it ended.
#   REPLAY     the runner
#   WORK       a directory made afresh; the runner starts there
#   ARGS       its arguments, separated by |
#   STATUS     the expected exit status
#   LAST_LINE  the expected last line of standard output (exact), if given
#   STDERR     a regular expression standard error must match, if given
#   PNGS       files (relative to WORK) that must be 640 x 480 8-bit palette PNGs
#   SAME_PNGS  if ON, those files must also hold the same picture, byte for byte
#   DATA       if given, a directory whose files are copied into WORK/data first, so
#              the program can write its own files there without touching the build
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(DEFINED DATA AND NOT DATA STREQUAL "")
  file(COPY "${DATA}/" DESTINATION "${WORK}/data")
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${REPLAY}" ${args}
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)

set(problems "")
if(NOT "${status}" STREQUAL "${STATUS}")
  string(APPEND problems "exit status ${status}, expected ${STATUS}\n")
endif()
if(DEFINED LAST_LINE AND NOT LAST_LINE STREQUAL "")
  string(REGEX REPLACE "\n$" "" trimmed "${out}")
  string(REGEX MATCH "[^\n]*$" last "${trimmed}")
  if(NOT last STREQUAL LAST_LINE)
    string(APPEND problems "last line \"${last}\", expected \"${LAST_LINE}\"\n")
  endif()
endif()
if(DEFINED STDERR AND NOT STDERR STREQUAL "" AND NOT err MATCHES "${STDERR}")
  string(APPEND problems "standard error does not match \"${STDERR}\"\n")
endif()

string(REPLACE "|" ";" pngs "${PNGS}")
foreach(png IN LISTS pngs)
  if(NOT EXISTS "${WORK}/${png}")
    string(APPEND problems "${png} was not written\n")
    continue()
  endif()
  # Signature, then IHDR: width, height, bit depth, colour type (3 = palette).
  file(READ "${WORK}/${png}" head HEX LIMIT 26)
  set(want "89504e470d0a1a0a0000000d4948445200000280000001e00803")
  if(NOT head STREQUAL want)
    string(APPEND problems "${png} is not a 640 x 480 8-bit palette PNG (header ${head})\n")
  endif()
endforeach()

if(SAME_PNGS AND pngs)
  list(GET pngs 0 first)
  foreach(png IN LISTS pngs)
    if(EXISTS "${WORK}/${first}" AND EXISTS "${WORK}/${png}")
      file(SHA256 "${WORK}/${first}" want)
      file(SHA256 "${WORK}/${png}" have)
      if(NOT have STREQUAL want)
        string(APPEND problems "${WORK}/${png} is not the picture of ${WORK}/${first}\n")
      endif()
    endif()
  endforeach()
endif()

if(NOT problems STREQUAL "")
  message(FATAL_ERROR "${problems}--- standard output:\n${out}--- standard error:\n${err}")
endif()
