# Runs a copy of the program offscreen with VAREK_SCREENSHOT beside a resource file "varek.vr"
# that is a directory, and checks that the run ends by itself (the message is drawn into the
# picture and answered, never left waiting), says why on standard error, and leaves a PNG
# picture of the message. Run with
#   cmake -DVAREK_PROGRAM=<varek> -DVAREK_SCRATCH=<folder> -P DamagedResourceShot.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${VAREK_SCRATCH}")
file(MAKE_DIRECTORY "${VAREK_SCRATCH}/varek.vr" "${VAREK_SCRATCH}/runtime")
# The program reads the resource file beside itself: a copy of its own, next to the damage.
file(CREATE_LINK "${VAREK_PROGRAM}" "${VAREK_SCRATCH}/varek" COPY_ON_ERROR)
set(picture "${VAREK_SCRATCH}/picture.png")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${VAREK_SCRATCH}/runtime
          VAREK_SCREENSHOT=${picture} "${VAREK_SCRATCH}/varek"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors
  TIMEOUT 60)
if(result MATCHES "timeout|Process terminated")
  message(FATAL_ERROR "varek waited for an answer nobody gives (${result}); its standard error:\n${errors}")
endif()
# The start cannot go on without the resource file: the run ends as an error ends it.
if(NOT result EQUAL 1)
  message(FATAL_ERROR "varek ended with ${result}, not 1; its standard error:\n${errors}")
endif()
foreach(text IN ITEMS "varek.vr was not used: Is a directory" "VAREK: the editor stopped")
  string(FIND "${errors}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "varek's standard error lacks \"${text}\":\n${errors}")
  endif()
endforeach()
if(NOT EXISTS "${picture}")
  message(FATAL_ERROR "varek left no picture of the message at ${picture}")
endif()
file(READ "${picture}" header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${picture} is not a PNG file")
endif()
file(REMOVE_RECURSE "${VAREK_SCRATCH}")
