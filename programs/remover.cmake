# remover: built from tools/remover and the command interpreter of drive C:.
if(NOT TARGET zv_dos_utility_main)
  add_library(zv_dos_utility_main STATIC ${CMAKE_CURRENT_LIST_DIR}/dos_utility_main.cpp)
  target_link_libraries(zv_dos_utility_main PUBLIC zv_dos zv_program_main)
endif()
add_executable(remover ${CMAKE_CURRENT_LIST_DIR}/remover.cpp)
target_link_libraries(remover PRIVATE zv_remover zv_dos_utility_main)
