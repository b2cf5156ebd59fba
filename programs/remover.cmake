# remover: built from tools/remover and the command interpreter of drive C:.
add_executable(remover ${CMAKE_CURRENT_LIST_DIR}/remover.cpp)
target_link_libraries(remover PRIVATE zv_remover zv_dos_utility_main)
