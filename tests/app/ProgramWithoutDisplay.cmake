# Runs the program with an empty environment (no display, no platform) and
# checks that it ends at once with status 2 and says on standard error how
# to run it. Run with
#   cmake -DVAREK_PROGRAM=<varek> -P ProgramWithoutDisplay.cmake
cmake_minimum_required(VERSION 3.25)
find_program(env_program env REQUIRED)
execute_process(
  COMMAND "${env_program}" -i "${VAREK_PROGRAM}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 60)
if(NOT result STREQUAL "2")
  message(FATAL_ERROR "varek without a display ended with \"${result}\", not 2; its standard error:\n${errors}")
endif()
foreach(text IN ITEMS "no display" "DISPLAY" "WAYLAND_DISPLAY" "QT_QPA_PLATFORM=offscreen" "VAREK_SCREENSHOT=file.png")
  string(FIND "${errors}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "varek's standard error lacks \"${text}\":\n${errors}")
  endif()
endforeach()
if(NOT output STREQUAL "")
  message(FATAL_ERROR "varek wrote to standard output:\n${output}")
endif()
