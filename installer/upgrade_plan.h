// How a run of the installer treats what an earlier installation left: the user's
// settings, the user's city lists, and the record of installed files. Portable.
#ifndef SELENARIUM_UPGRADE_PLAN_H
#define SELENARIUM_UPGRADE_PLAN_H

#include <string>
#include <vector>

#include "data_files/place_file.h"
#include "installer/install_plan.h"
#include "installer/path_compare.h"

// The files earlier versions installed that this one no longer ships (the near-side Moon
// pictures, which the whole-globe map replaced): each such name in the earlier
// installation's folder and in the new one (each folder once); then the earlier
// installation's screensaver (`previousScreenSaver`, empty when there is none), which this
// one replaces wherever it put its own (an earlier 32-bit-only installation's copy in the
// 32-bit system folder of 64-bit Windows); except a path this installation writes itself
// (`installedNow`). Folders end with a backslash; the earlier one is empty for a first
// installation.
std::vector<std::string> SupersededFiles(const std::string& previousFolder, const std::string& newFolder,
                                         const std::vector<std::string>& installedNow,
                                         const std::string& previousScreenSaver = std::string());

// Whether the user's own value of a seeded setting stays. A value the user has not got
// is written; every value the user has stays, except a file path into the previous
// install folder when the installation moves to another folder (it would name files
// that are no longer kept up to date), and a path naming one of the superseded files
// (which this installation removes). Folders as for SupersededFiles.
bool KeepUsersSetting(const SeededSetting& seeded, bool userHasIt, const std::string& usersText,
                      const std::string& previousFolder, const std::string& newFolder);

// The shipped places to add to the user's city list: those shipped now that were not
// shipped with the installation being replaced, and that the user's list does not hold
// (names compared as the city list compares them). So places the user added stay, places
// the user deleted stay deleted, and only places new in this version arrive. Without
// the earlier shipped list (`shippedBefore` null) nothing is added.
std::vector<PlaceRecord> ShippedPlacesToAdd(const std::vector<PlaceRecord>& users,
                                            const std::vector<PlaceRecord>& shippedNow,
                                            const std::vector<PlaceRecord>* shippedBefore);

// The installation's record of its files: those written now, then those an earlier
// installation recorded that are not among them and that this run has not removed (each
// once, compared without case), so files left in a folder the installation moved away
// from are still removed on uninstall.
std::vector<std::string> MergedFileRecord(const std::vector<std::string>& now,
                                          const std::vector<std::string>& previous,
                                          const std::vector<std::string>& removed = {});

// A list of texts as a registry multi-string (each with its NUL, then one more NUL) and back.
std::string JoinMultiString(const std::vector<std::string>& texts);
std::vector<std::string> SplitMultiString(const std::string& bytes);

#endif
