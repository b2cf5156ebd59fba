# levelcheck: tools/levelcheck's checks of the shipped levels.
target_link_libraries(levelcheck PRIVATE zv_levelcheck zv_fault_exit zv_argument_reader)
