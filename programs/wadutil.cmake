# wadutil: built from tools/wadutil and the command interpreter of drive C:.
if(NOT TARGET zv_dos_utility_main)
  add_library(zv_dos_utility_main STATIC ${CMAKE_CURRENT_LIST_DIR}/dos_utility_main.cpp)
  target_link_libraries(zv_dos_utility_main PUBLIC zv_dos zv_program_main)
endif()
add_executable(wadutil ${CMAKE_CURRENT_LIST_DIR}/wadutil.cpp)
target_link_libraries(wadutil PRIVATE zv_wadutil zv_dos_utility_main)
