/* The product's version, one definition for the screensaver, the installer and the
   uninstaller (their version resources, the about box, the uninstall entry). Also read by
   the resource compiler. */
#ifndef SELENARIUM_STRINGS_VERSION_H
#define SELENARIUM_STRINGS_VERSION_H

#define SELENARIUM_VERSION_MAJOR 1
#define SELENARIUM_VERSION_MINOR 0
#define SELENARIUM_VERSION_STRINGIFY2(x) #x
#define SELENARIUM_VERSION_STRINGIFY(x) SELENARIUM_VERSION_STRINGIFY2(x)
/* "1.0": as the user reads it. */
#define SELENARIUM_VERSION_TEXT                            \
    SELENARIUM_VERSION_STRINGIFY(SELENARIUM_VERSION_MAJOR) \
    "." SELENARIUM_VERSION_STRINGIFY(SELENARIUM_VERSION_MINOR)
/* "1.0.0.0": the version resources' file and product versions. */
#define SELENARIUM_VERSION_FULL SELENARIUM_VERSION_TEXT ".0.0"

#endif
