#pragma once

// The command line as the program runs it. Where the program is one static
// file (Windows) the commands are linked into it; where it is installed from
// a package they are a module of their own, loaded here and only here, so
// that opening the window never loads the spreadsheet libraries (libzip,
// libxlsxwriter and what they pull in) that only the commands use.
int ExecutarLinhaDeComando(int argc, char* argv[]);
