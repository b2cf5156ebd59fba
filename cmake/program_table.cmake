# Reads programs/program_table.txt, the one table of the game's programs, into
#   ZV_PROGRAMS          every program's name, in the table's order
#   ZV_STAGED_PROGRAMS   those staged in the game folder (make play builds only these)
#   ZV_IN_PAGE_PROGRAMS  those the page runs in-process
#   ZV_INSTALLED_PROGRAMS those cmake --install puts into the game's program folder
#   ZV_PATH_PROGRAMS     those of them also linked into PREFIX/games (each with its man page)
#   ZV_PROGRAM_WHAT_NAME what the program NAME is
# and writes it as a C++ table for the page's runner: program_table.h in ZV_GENERATED_DIR.
set(zv_program_table ${CMAKE_SOURCE_DIR}/programs/program_table.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zv_program_table})
file(STRINGS ${zv_program_table} zv_program_rows REGEX "^[^# ]")
set(ZV_PROGRAMS)
set(ZV_STAGED_PROGRAMS)
set(ZV_IN_PAGE_PROGRAMS)
set(ZV_INSTALLED_PROGRAMS)
set(ZV_PATH_PROGRAMS)
set(zv_program_entries "")
foreach(row ${zv_program_rows})
  if(NOT row MATCHES "^([a-z][a-z0-9_]*) +(game|build) +(in-page|-) +(path|lib|-) +([^ ].*)$")
    message(FATAL_ERROR "programs/program_table.txt: not a row of NAME STAGED PAGE INSTALLED WHAT: ${row}")
  endif()
  set(name ${CMAKE_MATCH_1})
  list(APPEND ZV_PROGRAMS ${name})
  set(ZV_PROGRAM_WHAT_${name} "${CMAKE_MATCH_5}")
  set(staged false)
  if(CMAKE_MATCH_2 STREQUAL "game")
    list(APPEND ZV_STAGED_PROGRAMS ${name})
    set(staged true)
  endif()
  set(in_page false)
  if(CMAKE_MATCH_3 STREQUAL "in-page")
    list(APPEND ZV_IN_PAGE_PROGRAMS ${name})
    set(in_page true)
  endif()
  if(NOT CMAKE_MATCH_4 STREQUAL "-")
    list(APPEND ZV_INSTALLED_PROGRAMS ${name})
  endif()
  if(CMAKE_MATCH_4 STREQUAL "path")
    list(APPEND ZV_PATH_PROGRAMS ${name})
  endif()
  string(REPLACE "\\" "\\\\" what "${CMAKE_MATCH_5}")
  string(REPLACE "\"" "\\\"" what "${what}")
  string(APPEND zv_program_entries "    {\"${name}\", ${staged}, ${in_page}, \"${what}\"},\n")
endforeach()

set(ZV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
# Written only when the table changed, so that a configure alone compiles nothing again.
file(CONFIGURE OUTPUT ${ZV_GENERATED_DIR}/program_table.h CONTENT [[
#pragma once
// The game's programs, made by CMake from programs/program_table.txt (edit that, not this).
#include <string_view>

namespace zv {

struct ProgramRow {
  std::string_view name;
  bool staged;  // in the game folder
  bool inPage;  // run in-process by the page
  std::string_view what;
};

inline constexpr ProgramRow kProgramTable[] = {
@zv_program_entries@};

}  // namespace zv
]] @ONLY)
