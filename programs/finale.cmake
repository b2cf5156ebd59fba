add_executable(finale finale.cpp)
target_link_libraries(finale PRIVATE zv_finale zv_program_main zv_desktop_steering)
