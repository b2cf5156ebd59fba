# Where cmake --install puts the game (packaging/CMakeLists.txt has the rules): the programs in
# the game's own program folder, ZV_INSTALL_PROGRAM_DIR (those programs/program_table.txt puts
# on the PATH linked from games/), the shipped files read-only in ZV_INSTALL_DATA_DIR. The
# launcher finds the shipped files from its own folder: ZV_INSTALL_DATA_FROM_PROGRAMS.
include(GNUInstallDirs)
set(ZV_INSTALL_PROGRAM_DIR lib/zorbs-voyra)
set(ZV_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zorbs-voyra)
file(RELATIVE_PATH ZV_INSTALL_DATA_FROM_PROGRAMS /prefix/${ZV_INSTALL_PROGRAM_DIR} /prefix/${ZV_INSTALL_DATA_DIR})
# The name the desktop knows the game by: its desktop entry, icon and metainfo.
set(ZV_APP_ID org.zorbsvoyra.ZorbsVoyra)
