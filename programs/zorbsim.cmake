# zorbsim: the runner on the virtual machine, with its key scripts, snapshots and replays.
target_link_libraries(zorbsim PRIVATE zv_simulator zv_fault_exit zv_argument_reader)
