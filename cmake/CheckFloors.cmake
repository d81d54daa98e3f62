# Fails when an include crosses a floor the wrong way. Run with
#   cmake -DVAREK_ROOT=<source tree> -P CheckFloors.cmake
# Floors, lowest first: core (kit/core), model (foundation syntax dtd parser),
# gui (kit/gui), ui (views app). A file may include its own floor and those its
# floor links; only kit/gui includes Qt, and its public headers do not (a header
# named *Private.h, or one under kit/gui/qt/, is the GUI kit's own business).
# Tests follow the floor of the folder they test; tests/kit/gui may use Qt.
# Inside the model floor, foundation/base/ (objects, lists, strings, the stream, managers and
# controls) is the bottom stratum: it includes nothing of foundation/document/,
# foundation/files/, dtd/, syntax/ or parser/. Its tests keep the same rule.
cmake_minimum_required(VERSION 3.25)
if(NOT VAREK_ROOT)
  message(FATAL_ERROR "CheckFloors: VAREK_ROOT not set")
endif()

set(allowed_core core)
set(allowed_model core model)
set(allowed_gui core gui)
set(allowed_ui core model gui ui)

# The floor of a path relative to the root (of a source file or of the text
# of an include); empty when it belongs to none.
function(floor_of path out)
  string(REGEX REPLACE "^tests/" "" path "${path}")
  if(path MATCHES "^kit/core/")
    set(floor core)
  elseif(path MATCHES "^kit/gui/")
    set(floor gui)
  elseif(path MATCHES "^(foundation|syntax|dtd|parser)/")
    set(floor model)
  elseif(path MATCHES "^(views|app)/")
    set(floor ui)
  else()
    set(floor "")
  endif()
  set(${out} "${floor}" PARENT_SCOPE)
endfunction()

set(failures 0)
file(GLOB_RECURSE files RELATIVE "${VAREK_ROOT}"
     "${VAREK_ROOT}/kit/*.h" "${VAREK_ROOT}/kit/*.cpp"
     "${VAREK_ROOT}/foundation/*.h" "${VAREK_ROOT}/foundation/*.cpp"
     "${VAREK_ROOT}/syntax/*.h" "${VAREK_ROOT}/syntax/*.cpp"
     "${VAREK_ROOT}/dtd/*.h" "${VAREK_ROOT}/dtd/*.cpp"
     "${VAREK_ROOT}/parser/*.h" "${VAREK_ROOT}/parser/*.cpp"
     "${VAREK_ROOT}/views/*.h" "${VAREK_ROOT}/views/*.cpp"
     "${VAREK_ROOT}/app/*.h" "${VAREK_ROOT}/app/*.cpp"
     "${VAREK_ROOT}/tests/*.h" "${VAREK_ROOT}/tests/*.cpp")

foreach(file IN LISTS files)
  floor_of("${file}" floor)
  if(NOT floor)
    continue()
  endif()
  set(qt_allowed FALSE)
  if(floor STREQUAL "gui")
    set(qt_allowed TRUE)
    if(file MATCHES "^kit/gui/.*\\.h$" AND NOT file MATCHES "(Private\\.h$|^kit/gui/qt/)")
      set(qt_allowed FALSE)
    endif()
  endif()
  file(STRINGS "${VAREK_ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^\">]+)[\">]")
      continue()
    endif()
    set(target "${CMAKE_MATCH_2}")
    if(target MATCHES "^Q[A-Za-z]*(/|$)" OR target MATCHES "^Qt[A-Za-z]*/")
      if(NOT qt_allowed)
        message("${file}: includes <${target}>: only kit/gui may include Qt, and not in its public headers")
        math(EXPR failures "${failures} + 1")
      endif()
      continue()
    endif()
    if(file MATCHES "^(tests/)?foundation/base/" AND
       target MATCHES "^(foundation/document|foundation/files|dtd|syntax|parser)/")
      message("${file}: includes \"${target}\": foundation/base may not reach the strata above it")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    floor_of("${target}" to)
    if(NOT to)
      continue()
    endif()
    if(NOT to IN_LIST allowed_${floor})
      message("${file}: includes \"${target}\": the ${floor} floor may not reach the ${to} floor")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) cross a floor the wrong way")
endif()
message("Floors kept: ${VAREK_ROOT}")
