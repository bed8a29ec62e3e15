// korvanel --print: the files printed with no window.
#pragma once

#include "app/command_line.h"

// --printer: "PDF", a CUPS queue, or a whole device= value (with commas),
// as the printer for this run.
BOOL UsePrinterNamed(LPCSTR name);

// Prints the files, each as one job (all of them as one with -o), under the
// run's own settings, reporting each job on stderr; the exit status.
int PrintFiles(HINSTANCE hInstance, const COMMANDLINE *command);
