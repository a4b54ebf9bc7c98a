/* The probe programs' configuration dialog. Its id is not the Moon scene's (2003), so a
   shell that opened a fixed dialog rather than the plug-in's would show none. Also read by
   the resource compiler. */
#ifndef SELENARIUM_TESTS_SHELL_PROBE_DIALOG_H
#define SELENARIUM_TESTS_SHELL_PROBE_DIALOG_H

#define IDD_PROBE_DIALOG 2100

#endif
