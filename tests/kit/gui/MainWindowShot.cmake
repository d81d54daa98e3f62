# Runs the program offscreen with VAREK_SCREENSHOT and checks that it ended
# by itself, well, and left a PNG picture of the main window. Run with
#   cmake -DVAREK_PROGRAM=<varek> -DVAREK_PICTURE=<file.png> -P MainWindowShot.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE "${VAREK_PICTURE}")
get_filename_component(runtime "${VAREK_PICTURE}.runtime" ABSOLUTE)
file(MAKE_DIRECTORY "${runtime}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${runtime}
          VAREK_SCREENSHOT=${VAREK_PICTURE} "${VAREK_PROGRAM}"
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "varek ended with ${result}")
endif()
if(NOT EXISTS "${VAREK_PICTURE}")
  message(FATAL_ERROR "varek left no picture at ${VAREK_PICTURE}")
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
