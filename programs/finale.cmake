# finale: the runner of world 10, on the real machine.
target_link_libraries(finale PRIVATE zv_finale zv_program_main zv_desktop_steering)
