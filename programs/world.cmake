# world: the runner of worlds 1 to 9, on the real machine.
target_link_libraries(world PRIVATE zv_engine zv_program_main zv_desktop_steering)
