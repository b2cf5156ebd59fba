add_executable(levelcheck levelcheck.cpp)
target_link_libraries(levelcheck PRIVATE zv_levelcheck)
