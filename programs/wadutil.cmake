# wadutil: built from tools/wadutil and the command interpreter of drive C:.
add_executable(wadutil ${CMAKE_CURRENT_LIST_DIR}/wadutil.cpp)
target_link_libraries(wadutil PRIVATE zv_wadutil zv_dos_utility_main)
