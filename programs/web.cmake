# The web build (make web): zorb.html, the whole game in one page, and zorbsim for node.

add_library(zv_fault_exit STATIC fault_exit.cpp ${CMAKE_SOURCE_DIR}/platform/terminal/terminal_mode.cpp)
target_link_libraries(zv_fault_exit PUBLIC zv_platform)

# Key scripts and recorded games, a live run recording or playing one, and how a run ends: no
# engine in them (the launcher reads demos).
add_library(zv_demo STATIC key_script.cpp demo_file.cpp demo_budget.cpp demo_recorder.cpp live_run.cpp program_run.cpp splits.cpp demo_link.cpp)
target_link_libraries(zv_demo PUBLIC zv_platform ZLIB::ZLIB)

add_library(zv_steering STATIC play_moment.cpp steered_run.cpp demo_host.cpp watched_run.cpp demo_viewer.cpp practice.cpp ghost.cpp live_play.cpp)
target_link_libraries(zv_steering PUBLIC zv_demo zv_engine zv_audio_mix)

add_library(zv_simulator STATIC simulator.cpp cast_writer.cpp replay.cpp demo_seek.cpp)
target_link_libraries(zv_simulator PUBLIC zv_demo zv_steering zv_engine zv_finale zv_virtual_sound zv_window_picture)
# zorbsim under node: the host's files as they are (NODERAWFS), the WebAssembly inside the script.
add_executable(zorbsim zorbsim.cpp)
target_link_libraries(zorbsim PRIVATE zv_simulator zv_fault_exit zv_argument_reader)
target_link_options(zorbsim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1)

# zorb.html: one file, the WebAssembly (gzipped, inline_page.py) and the shipped files inside,
# from disk or any server.
set(web_shell ${CMAKE_SOURCE_DIR}/platform/web/shell.html)
set(web_store_script ${CMAKE_SOURCE_DIR}/platform/web/web_storage.js)
add_executable(zorb_page web_main.cpp in_page_runner.cpp)
add_dependencies(zorb_page game_data)
target_link_libraries(zorb_page PRIVATE zv_launcher zv_simulator zv_finale zv_engine zv_web zv_wadutil zv_dos zv_fault_exit)
set_target_properties(zorb_page PROPERTIES OUTPUT_NAME zorb SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} LINK_DEPENDS "${web_shell};${web_store_script}")
# What Asyncify leaves alone (never_waits.txt without its comments) and what it keeps rewriting.
set(never_waits ${CMAKE_SOURCE_DIR}/platform/web/never_waits.txt)
file(STRINGS ${never_waits} never_waits_lines REGEX "^[^#]")
string(JOIN "\n" never_waits_text ${never_waits_lines})
file(WRITE ${CMAKE_BINARY_DIR}/asyncify-remove.txt "${never_waits_text}\n")
file(WRITE ${CMAKE_BINARY_DIR}/asyncify-add.txt "std::__2::function*\nstd::__2::__function::*\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${never_waits})
target_link_options(zorb_page PRIVATE
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144
  -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/asyncify-remove.txt -sASYNCIFY_ADD=@${CMAKE_BINARY_DIR}/asyncify-add.txt -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8,FS
  -sMINIFY_HTML=0 --shell-file ${web_shell} --pre-js ${web_store_script}
  "SHELL:--embed-file ${CMAKE_BINARY_DIR}/game@/ship" "SHELL:--embed-file ${ZV_WEB_FONT}@/font/default8x16.psf")
add_custom_command(TARGET zorb_page POST_BUILD
  COMMAND python3 ${CMAKE_SOURCE_DIR}/platform/web/inline_page.py ${CMAKE_BINARY_DIR}/zorb.html ${CMAKE_BINARY_DIR}/zorb.wasm
          ${CMAKE_BINARY_DIR}/zorb.js
  VERBATIM)
