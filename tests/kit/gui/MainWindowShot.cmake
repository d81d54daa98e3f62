# Runs the program offscreen with VAREK_SCREENSHOT and checks that it ended
# by itself, well, and left a PNG picture of the main window. Run with
#   cmake -DVAREK_PROGRAM=<varek> -DVAREK_PICTURE=<file.png> -P MainWindowShot.cmake
# and optionally -DVAREK_ARGUMENTS=<a|b|...>, the program's arguments, and
# -DVAREK_STDERR=<text|text|...>, texts its standard error must hold (the
# messages it put up, each also drawn into the picture or answered).
cmake_minimum_required(VERSION 3.25)
file(REMOVE "${VAREK_PICTURE}")
get_filename_component(runtime "${VAREK_PICTURE}.runtime" ABSOLUTE)
file(MAKE_DIRECTORY "${runtime}")
string(REPLACE "|" ";" arguments "${VAREK_ARGUMENTS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${runtime}
          VAREK_SCREENSHOT=${VAREK_PICTURE} "${VAREK_PROGRAM}" ${arguments}
  RESULT_VARIABLE result
  ERROR_VARIABLE errors
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "varek ended with ${result}; its standard error:\n${errors}")
endif()
if(NOT EXISTS "${VAREK_PICTURE}")
  message(FATAL_ERROR "varek left no picture at ${VAREK_PICTURE}")
endif()
if(VAREK_STDERR)
  string(REPLACE "|" ";" expected "${VAREK_STDERR}")
  foreach(text IN LISTS expected)
    string(FIND "${errors}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "varek's standard error lacks \"${text}\":\n${errors}")
    endif()
  endforeach()
endif()
file(READ "${VAREK_PICTURE}" header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a")
  message(FATAL_ERROR "${VAREK_PICTURE} is not a PNG file")
endif()
# The width and height stand in the IHDR chunk, bytes 16 to 23.
string(SUBSTRING "${header}" 32 8 width)
string(SUBSTRING "${header}" 40 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")
if(width LESS 200 OR height LESS 150)
  message(FATAL_ERROR "the picture is ${width} x ${height}: no main window")
endif()
message("The main window, ${width} x ${height}: ${VAREK_PICTURE}")
