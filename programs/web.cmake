# The web build (make web): zorb.html, the whole game in one page, and zorbsim for node.
# zorbsim under node: the host's files as they are (NODERAWFS), the WebAssembly inside the script.
add_executable(zorbsim zorbsim.cpp)
target_link_libraries(zorbsim PRIVATE zv_simulator zv_fault_exit zv_argument_reader)
target_link_options(zorbsim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1)

# zorb.html: one file, the WebAssembly (gzipped, inline_page.py) and the shipped files inside,
# from disk or any server.
set(web_shell ${CMAKE_SOURCE_DIR}/platform/web/shell.html)
set(web_store_script ${CMAKE_SOURCE_DIR}/platform/web/web_storage.js)
add_executable(zorb_page web_main.cpp)
add_dependencies(zorb_page game_data)
target_link_libraries(zorb_page PRIVATE zv_launcher zv_simulator zv_finale zv_engine zv_web zv_wadutil zv_dos zv_fault_exit
                      zv_play_announcer)
# Every file the link puts into the page is one it depends on: a data file changed makes a new page.
set(web_inliner ${CMAKE_SOURCE_DIR}/platform/web/inline_page.py)
set_target_properties(zorb_page PROPERTIES OUTPUT_NAME zorb SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                      LINK_DEPENDS "${web_shell};${web_store_script};${web_inliner};${ZV_WEB_FONT};${ZV_GAME_FILES}")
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
  COMMAND python3 ${web_inliner} ${CMAKE_BINARY_DIR}/zorb.html ${CMAKE_BINARY_DIR}/zorb.wasm
          ${CMAKE_BINARY_DIR}/zorb.js
  VERBATIM)

# BUILD/site: the same page as an installable site that starts offline (its manifest, icons and
# service worker), for a static host.
set(site_script ${CMAKE_SOURCE_DIR}/platform/web/make_site.py)
set(icon_script ${CMAKE_SOURCE_DIR}/packaging/icon/make_icon.py)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html ${CMAKE_BINARY_DIR}/site/sw.js
  COMMAND python3 ${site_script} ${CMAKE_BINARY_DIR}/zorb.html ${CMAKE_BINARY_DIR}/site ${icon_script}
  DEPENDS zorb_page ${CMAKE_BINARY_DIR}/zorb.html ${site_script} ${icon_script} ${CMAKE_SOURCE_DIR}/platform/web/service_worker.js
  VERBATIM)
add_custom_target(zorb_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)
