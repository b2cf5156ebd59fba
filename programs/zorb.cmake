# zorb: the launcher.
target_link_libraries(zorb PRIVATE zv_launcher zv_platform zv_program_main)
