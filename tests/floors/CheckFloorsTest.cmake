# Proves the floor check: planted upward includes fail it, includes against the
# strata fail it unless listed as exceptions, a stale exception fails it, and a
# clean tree passes.
# Run with -DVAREK_CHECK=<CheckFloors.cmake> -DVAREK_SCRATCH=<empty folder to use>.

cmake_minimum_required(VERSION 3.25)

function(run_check expect_fail what)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DVAREK_ROOT=${VAREK_SCRATCH} -P "${VAREK_CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_fail AND rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with ${what}")
  endif()
  if(NOT expect_fail AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the check failed a clean tree:\n${err}")
  endif()
  set(check_output "${err}" PARENT_SCOPE)
endfunction()

function(plant path text)
  file(WRITE "${VAREK_SCRATCH}/${path}" "${text}\n")
endfunction()

function(fresh_tree)
  file(REMOVE_RECURSE "${VAREK_SCRATCH}")
  plant(kit/core/vthing.h "#include <string>\n#include \"kit/core/vother.h\"")
  plant(foundation/MkThing.cpp "#include \"foundation/MkThing.h\"\n#include \"kit/core/vthing.h\"\n#include \"dtd/MkElement.h\"")
  plant(foundation/base/MkBase.cpp "#include \"foundation/base/MkBase.h\"\n#include \"kit/core/vthing.h\"")
  plant(foundation/document/MkPage.cpp "#include \"foundation/base/MkBase.h\"\n#include \"foundation/files/MkFile.h\"\n#include \"dtd/MkElement.h\"")
  plant(cmake/FloorExceptions.txt "# today's\nfoundation/document/MkPage.cpp -> foundation/files/MkFile.h")
  plant(foundation/tree/MkBranch.cpp "#include \"foundation/tree/MkBranch.h\"\n#include \"foundation/base/MkBase.h\"")
  plant(foundation/ports/MkPort.h "#include \"foundation/tree/MkBranch.h\"")
  plant(syntax/MkSyntax.cpp "#include \"syntax/MkSyntax.h\"\n#include \"foundation/base/MkBase.h\"\n#include \"foundation/tree/MkBranch.h\"")
  plant(dtd/MkElement.cpp "#include \"syntax/MkSyntax.h\"\n#include \"foundation/base/MkBase.h\"\n#include \"foundation/ports/MkPort.h\"")
  plant(foundation/managers/MkDocMgr.cpp "#include \"foundation/files/MkFile.h\"\n#include \"foundation/document/MkPage.h\"\n#include \"dtd/MkElement.h\"")
  plant(parser/MkParse.cpp "#include \"foundation/files/MkFile.h\"\n#include \"dtd/MkElement.h\"\n#include \"syntax/MkSyntax.h\"\n#include \"foundation/managers/MkDocMgr.h\"")
  plant(tests/foundation/managers/MkDocMgr_test.cpp "#include \"foundation/managers/MkDocMgr.h\"\n#include \"parser/MkParse.h\"")
  plant(views/MkView.cpp "#include \"views/MkView.h\"\n#include \"foundation/document/MkPage.h\"")
  plant(tests/dtd/MkElement_test.cpp "#include \"dtd/MkElement.h\"\n#include \"parser/MkParse.h\"")
  plant(kit/gui/vwindow.h "#include \"kit/core/vthing.h\"")
  plant(kit/gui/vwindow.cpp "#include <QWidget>\n#include \"kit/gui/vwindowPrivate.h\"")
  plant(kit/gui/vwindowPrivate.h "#include <QtWidgets/QMainWindow>")
  plant(app/MkApp.cpp "#include \"kit/gui/vwindow.h\"\n#include \"foundation/MkThing.h\"\n#include \"views/MkView.h\"")
  plant(tests/foundation/MkThing_test.cpp "#include <gtest/gtest.h>\n#include \"foundation/MkThing.h\"")
  plant(tests/kit/gui/vwindow_test.cpp "#include <QApplication>\n#include \"kit/gui/vwindow.h\"")
endfunction()

fresh_tree()
run_check(FALSE "nothing wrong")

# Each planted fault alone must fail the check, naming the file.
set(plants
  "foundation/MkPlanted.cpp|#include \"app/MkResourceMgr.h\""
  "dtd/MkPlanted.h|#  include \"views/MkStyleMgr.h\""
  "kit/core/vplanted.cpp|#include \"foundation/MkData.h\""
  "kit/core/vplanted.h|#include <QString>"
  "syntax/MkPlanted.cpp|#include \"kit/gui/vwindow.h\""
  "kit/gui/vplanted.cpp|#include \"foundation/MkData.h\""
  "kit/gui/vplanted.h|#include <QWidget>"
  "views/MkPlanted.cpp|#include <QPainter>"
  "tests/foundation/MkPlanted_test.cpp|#include \"app/MkResourceMgr.h\""
  "tests/kit/core/vplanted_test.cpp|#include \"tests/foundation/MkSupport.h\""
  "foundation/base/MkPlanted.cpp|#include \"foundation/document/MkDataDSU.h\""
  "foundation/base/MkPlanted.h|#include \"foundation/files/MkMultiFile.h\""
  "foundation/base/MkPlanted2.cpp|#include \"dtd/MkElement.h\""
  "foundation/base/MkPlanted3.cpp|#include \"syntax/MkDocSyntax.h\""
  "foundation/base/MkPlanted4.cpp|#include \"parser/MkParseMgr.h\""
  "tests/foundation/base/MkPlanted_test.cpp|#include \"foundation/document/MkDataDoc.h\""
  "syntax/MkPlanted.h|#include \"dtd/MkElement.h\""
  "dtd/MkPlanted.cpp|#include \"parser/MkParse.h\""
  "dtd/MkPlanted2.cpp|#include \"foundation/document/MkPage.h\""
  "foundation/document/MkPlanted.cpp|#include \"foundation/files/MkFile.h\""
  "foundation/files/MkPlanted.cpp|#include \"parser/MkParse.h\""
  "views/MkPlanted2.cpp|#include \"app/MkApp.h\""
  "foundation/base/MkPlanted5.cpp|#include \"foundation/tree/MkBranch.h\""
  "foundation/tree/MkPlanted.cpp|#include \"foundation/ports/MkPort.h\""
  "foundation/tree/MkPlanted2.h|#include \"dtd/MkElement.h\""
  "tests/foundation/base/MkPlanted2_test.cpp|#include \"foundation/tree/MkBranch.h\""
  "dtd/MkPlanted3.cpp|#include \"foundation/managers/MkDocMgr.h\""
  "foundation/document/MkPlanted2.cpp|#include \"foundation/managers/MkDocMgr.h\""
  "foundation/files/MkPlanted2.cpp|#include \"foundation/managers/MkDocMgr.h\""
  "foundation/managers/MkPlanted.cpp|#include \"parser/MkParse.h\""
  "foundation/document/MkPage.cpp|#include \"dtd/MkElement.h\""
  "cmake/FloorExceptions.txt|foundation/document/MkPage.cpp -> foundation/files/MkFile.h\ndtd/MkGone.cpp -> parser/MkParse.h"
  "cmake/FloorExceptions.txt|foundation/document/MkPage.cpp -> foundation/files/MkFile.h\nparser/MkParse.cpp -> dtd/MkElement.h"
  "cmake/FloorExceptions.txt|foundation/document/MkPage.cpp -> foundation/files/MkFile.h\nnot an entry")
foreach(entry IN LISTS plants)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} path)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${entry}" ${after} -1 text)
  fresh_tree()
  plant("${path}" "${text}")
  run_check(TRUE "${path}: ${text}")
  if(NOT check_output MATCHES "${path}")
    message(FATAL_ERROR "the check failed without naming ${path}:\n${check_output}")
  endif()
endforeach()
message("The floor check caught every planted include")
