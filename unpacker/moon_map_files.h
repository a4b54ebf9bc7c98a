// The Moon map files of an installation, named once for the installer's code and its
// payload list: the packed whole-globe map the installer carries, the texture the
// unpacking makes of it, the preview texture shipped beside them, and the relief's pack,
// which the unpacking turns into the relief file (data_files/relief_map.h) beside the map.
#ifndef SELENARIUM_UNPACKER_MOON_MAP_FILES_H
#define SELENARIUM_UNPACKER_MOON_MAP_FILES_H

constexpr char kMoonMapPackName[] = "moon_globe_4096x2048.pack";
constexpr char kMoonMapTextureName[] = "moon_globe_8192x2048.bmp";
constexpr char kMoonMapPreviewName[] = "moon_globe_256x128.bmp";
constexpr char kMoonReliefPackName[] = "moon_relief_2048x1024.pack";
constexpr char kMoonReliefName[] = "moon_relief_2048x1024.bin";

#endif
