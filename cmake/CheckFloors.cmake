# Fails when an include crosses a floor the wrong way. Run with
#   cmake -DVAREK_ROOT=<source tree> -P CheckFloors.cmake
# Floors, lowest first: core (kit/core), model (foundation syntax dtd parser),
# gui (kit/gui), ui (views app). A file may include its own floor and those its
# floor links; only kit/gui includes Qt, and its public headers do not (a header
# named *Private.h, or one under kit/gui/qt/, is the GUI kit's own business).
# Tests follow the floor of the folder they test; tests/kit/gui may use Qt.
#
# Inside a floor, its folders are strata (the lists below, lowest first): a file
# may include its own stratum and those below it, and a folder's deepest listed
# stratum is the one it belongs to. An include against the order fails unless
# cmake/FloorExceptions.txt lists it ("<file> -> <include>"); that list may only
# shrink: an entry whose include is gone, or no longer goes against the order,
# fails too, so it cannot go stale. Tests build their fixtures from any stratum
# of their floor, except those of a floor's lowest stratum, which keep its rule.
cmake_minimum_required(VERSION 3.25)
if(NOT VAREK_ROOT)
  message(FATAL_ERROR "CheckFloors: VAREK_ROOT not set")
endif()

set(failures 0)
set(allowed_core core)
set(allowed_model core model)
set(allowed_gui core gui)
set(allowed_ui core model gui ui)

set(strata_model foundation/base foundation/tree foundation/ports syntax dtd foundation/document
    foundation/files foundation/managers parser)
set(strata_ui views/base views app)
set(strata_lists strata_model strata_ui)

# The strata list and the position in it of a path relative to the root (of a
# source file or of the text of an include, tests/ taken off); an empty list
# when the path lies in no stratum.
function(stratum_of path list_out index_out)
  string(REGEX REPLACE "^tests/" "" path "${path}")
  set(found_list "")
  set(found_index -1)
  set(found_length 0)
  foreach(strata IN LISTS strata_lists)
    set(index 0)
    foreach(dir IN LISTS ${strata})
      string(LENGTH "${dir}" length)
      string(FIND "${path}" "${dir}/" at)
      if(at EQUAL 0 AND length GREATER found_length)
        set(found_list ${strata})
        set(found_index ${index})
        set(found_length ${length})
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set(${list_out} "${found_list}" PARENT_SCOPE)
  set(${index_out} ${found_index} PARENT_SCOPE)
endfunction()

set(exceptions_file "${VAREK_ROOT}/cmake/FloorExceptions.txt")
set(exceptions "")
if(EXISTS "${exceptions_file}")
  file(STRINGS "${exceptions_file}" exception_lines)
  foreach(line IN LISTS exception_lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^[^ ]+ -> [^ ]+$")
      message("cmake/FloorExceptions.txt: \"${line}\" is not \"<file> -> <include>\"")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    list(APPEND exceptions "${line}")
  endforeach()
endif()
set(exceptions_used "")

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
  stratum_of("${file}" from_strata from_index)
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
    if(from_strata AND (NOT file MATCHES "^tests/" OR from_index EQUAL 0))
      stratum_of("${target}" to_strata to_index)
      if(to_strata STREQUAL from_strata AND to_index GREATER from_index)
        set(entry "${file} -> ${target}")
        if(entry IN_LIST exceptions)
          list(APPEND exceptions_used "${entry}")
        else()
          list(GET ${from_strata} ${from_index} from_dir)
          list(GET ${to_strata} ${to_index} to_dir)
          message("${file}: includes \"${target}\": ${from_dir} lies below ${to_dir} in the strata")
          math(EXPR failures "${failures} + 1")
        endif()
        continue()
      endif()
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

foreach(entry IN LISTS exceptions)
  if(NOT entry IN_LIST exceptions_used)
    message("cmake/FloorExceptions.txt: \"${entry}\" is no include against the strata any more: take it off the list")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) cross a floor the wrong way")
endif()
message("Floors kept: ${VAREK_ROOT}")
