# wadutil: built from tools/wadutil and the command interpreter of drive C:.
target_link_libraries(wadutil PRIVATE zv_wadutil zv_dos_utility_main)
