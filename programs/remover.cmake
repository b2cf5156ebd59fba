# remover: built from tools/remover and the command interpreter of drive C:.
target_link_libraries(remover PRIVATE zv_remover zv_dos_utility_main)
