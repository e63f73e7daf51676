# Run by `cmake --install`: writes the desktop entry for the prefix being
# installed to. The program reads vorlan.mdb from its working folder, so the
# entry starts it in the data folder, by the program's full path (a prefix's
# bin/ need not be on the desktop's PATH).
# Set by the caller: template, work (a scratch file), bindir, datadir.
cmake_path(ABSOLUTE_PATH bindir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE bin)
cmake_path(ABSOLUTE_PATH datadir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE data)
set(program "${bin}/tesmarin")
cmake_path(APPEND data tesmarin OUTPUT_VARIABLE path)

# Exec: the program quoted as one argument (\ " ` $ escaped inside the
# quotes), % doubled; then, as for every string value, \ doubled.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${program}")
set(exec "\"${exec}\"")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\\" "\\\\" path "${path}")

configure_file("${template}" "${work}" @ONLY)
file(INSTALL DESTINATION "${data}/applications" TYPE FILE RENAME tesmarin.desktop FILES "${work}")
