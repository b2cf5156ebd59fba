# levelbot: the search in tools/levelbot on the virtual machine.
target_link_libraries(levelbot PRIVATE zv_levelbot zv_demo zv_virtual_sound zv_fault_exit zv_argument_reader)
